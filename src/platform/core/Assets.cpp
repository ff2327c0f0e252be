#include "platform/core/Assets.h"

#include <algorithm>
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
    fs::path p = root_ / std::string(subdir) / (std::string(name) + std::string(ext));
    // An absolute name replaces the folder in the join above; confined() then refuses it.
    if (name.find('\0') != std::string_view::npos)
        throw LoadError("\"" + std::string(name.substr(0, name.find('\0'))) +
                        "...\" leads out of the asset folder");
    return confined(p);
}

fs::path Assets::confined(const fs::path& file) const {
    // Resolved as the system will open it ("..", and symbolic links that point elsewhere), then
    // compared part by part with the resolved asset folder.
    std::error_code ec;
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) real = fs::absolute(file, ec).lexically_normal();
    // Resolved each time: the folder may be made, or moved, after the engine starts (tests do).
    fs::path realRoot = fs::weakly_canonical(root_, ec);
    if (ec) realRoot = fs::absolute(root_, ec).lexically_normal();
    auto r = realRoot.begin(), p = real.begin();
    for (; r != realRoot.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == realRoot.end()) break;  // a trailing slash
        if (p == real.end() || *p != *r)
            throw LoadError(display(file) + ": leads out of the asset folder " + root_.string());
    }
    return file;
}

bool fileExists(const fs::path& file) noexcept {
    std::error_code ec;
    return fs::exists(file, ec);
}

std::optional<fs::path> Assets::find(std::string_view subdir, std::string_view name,
                                     std::initializer_list<std::string_view> exts) const {
    for (auto ext : exts) {
        auto p = path(subdir, name, ext);
        if (fileExists(p)) return p;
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

namespace {

// Finds where a document fails and why, for errors that nlohmann reports without a place (a
// number too large for a double: "1e309").
struct ErrorFinder : nlohmann::json_sax<nlohmann::json> {
    std::size_t byte = 0;  // offset of the fault
    std::string what;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::json::exception& e) override {
        // `position` lies just past the character at fault, or past the number that overflowed;
        // point at its first character.
        const std::size_t back = e.id == 406 ? std::max<std::size_t>(token.size(), 1) : 1;
        byte = position - std::min(position, back);
        what = e.what();
        return false;
    }
};

std::string lineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

// The offset of the first bracket nested deeper than `limit`, or npos. Readers of the documents
// walk them recursively, so a hostile file must not get that far.
std::size_t tooDeep(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

nlohmann::json parseJson(std::string_view text, const std::string& shown) {
    if (auto at = tooDeep(text, kMaxJsonDepth); at != std::string_view::npos)
        throw LoadError(shown + ":" + lineAndColumn(text, at) + ": nested more than " +
                        std::to_string(kMaxJsonDepth) + " levels deep");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        ErrorFinder finder;
        nlohmann::json::sax_parse(text, &finder);
        // nlohmann says "[json.exception...] parse error at line 2, column 8: syntax error while
        // parsing value - unexpected ','; ..."; the part after " - " is the useful reason.
        std::string reason = finder.what;
        if (auto dash = reason.find(" - "); dash != std::string::npos)
            reason = reason.substr(dash + 3);
        else if (auto bracket = reason.find("] "); bracket != std::string::npos)
            reason = reason.substr(bracket + 2);
        throw LoadError(shown + ":" + lineAndColumn(text, finder.byte) + ": not valid JSON" +
                        (reason.empty() ? "" : " (" + reason + ")"));
    }
}

nlohmann::json Assets::readJson(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(display(file) + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseJson(ss.str(), display(file));
}

}  // namespace booster
