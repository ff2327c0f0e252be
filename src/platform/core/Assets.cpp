#include "platform/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace booster {

namespace fs = std::filesystem;

namespace {
bool isInside(const fs::path& file, const fs::path& dir) {
    if (dir.empty()) return false;
    const fs::path rel = file.lexically_relative(dir);
    return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

fs::path Assets::defaultRoot() {
    if (const char* env = std::getenv("BOOSTER_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::read_symlink("/proc/self/exe", ec), ec);
    const fs::path source = BOOSTER_SOURCE_ASSETS;
    // A program in its build tree plays the source tree's assets, so edits show without an install.
    if (!ec && isInside(exe, fs::weakly_canonical(BOOSTER_BUILD_DIR, ec)) && fs::exists(source))
        return source;
    // Installed, the assets lie where the install put them relative to the program (bin/ and
    // share/, or games/ and share/games/), so a moved or staged prefix still finds its own. An
    // installed program never reads the source tree.
    return (exe.parent_path() / BOOSTER_ASSETS_FROM_BINDIR).lexically_normal();
}

fs::path Assets::path(std::string_view subdir, std::string_view name, std::string_view ext) const {
    return root_ / std::string(subdir) / (std::string(name) + std::string(ext));
}

std::optional<fs::path> Assets::find(std::string_view subdir, std::string_view name,
                                     std::initializer_list<std::string_view> exts) const {
    for (auto ext : exts) {
        auto p = path(subdir, name, ext);
        if (fs::exists(p)) return p;
    }
    return std::nullopt;
}

std::string Assets::display(const fs::path& file) const {
    std::error_code ec;
    auto rel = fs::relative(file, root_.parent_path(), ec);
    if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return file.string();
    return rel.string();
}

void Assets::noteMissing(const std::string& name, const std::exception& error) const {
    engine_.noteMissingResource(name, error.what());
}

nlohmann::json Assets::readJson(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(display(file) + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column, which is what an editor shows.
        std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        std::size_t line = 1, col = 1;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        // nlohmann says "... parse error at line 2, column 8: syntax error while parsing value -
        // unexpected ','; ..."; the part after " - " is the useful reason.
        std::string what = e.what(), reason;
        if (auto dash = what.find(" - "); dash != std::string::npos)
            reason = " (" + what.substr(dash + 3) + ")";
        throw LoadError(display(file) + ":" + std::to_string(line) + ":" + std::to_string(col) +
                        ": not valid JSON" + reason);
    }
}

}  // namespace booster
