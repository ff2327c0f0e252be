#include "platform/core/Assets.h"

#include <fstream>
#include <sstream>

#include "platform/core/Errors.h"

namespace booster {

namespace fs = std::filesystem;

fs::path Assets::defaultRoot() {
    // An installed binary uses the installed assets; a binary in a build tree uses the sources'.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path installed = BOOSTER_INSTALL_ASSETS;
    fs::path source = BOOSTER_SOURCE_ASSETS;
    if (!ec) {
        fs::path prefix =
            installed.parent_path().parent_path().parent_path();  // <prefix>/share/booster/assets
        if (exe.parent_path() == prefix / "bin" && fs::exists(installed)) return installed;
    }
    if (fs::exists(source)) return source;
    return installed;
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
