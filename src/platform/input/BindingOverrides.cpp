/*
 * Keeps a map from binding id to control path and moves it to and from a small JSON file. Text
 * goes through parse, which throws LoadError at the first bad entry; load turns that error into a
 * warning and an empty map, while save writes what toJson produces. parse and set apply the same
 * two rules, so the map holds no empty id and no path that isControlPath rejects.
 */
#include "platform/input/BindingOverrides.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/input/Actions.h"

namespace booster {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr const char* kFormat = "booster-bindings";

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& message) {
    throw LoadError(file + ": " + where + ": " + message);
}

// Reads a required text member. An absent key is reported at the entry itself, a wrong type at the
// member: a number as the path of the entry at index 2 is reported at /bindings/2/path.
std::string textAt(const Json& obj, const char* key, const std::string& file, const std::string& where) {
    if (!obj.contains(key)) fail(file, where, std::string("missing \"") + key + "\"");
    const Json& v = obj.at(key);
    if (!v.is_string()) fail(file, where + "/" + key, std::string("expected a text, got ") + v.type_name());
    return v.get<std::string>();
}
}  // namespace

fs::path BindingOverrides::fileIn(const fs::path& configDir) {
    return configDir / "bindings.json";
}

const std::string* BindingOverrides::find(std::string_view bindingId) const {
    // The map's transparent less<> compares a string_view with the stored keys directly, so no
    // temporary string is built. The returned pointer lasts only until that entry is erased or the
    // map is cleared or replaced.
    auto it = paths_.find(bindingId);
    return it == paths_.end() ? nullptr : &it->second;
}

bool BindingOverrides::set(std::string bindingId, std::string path) {
    if (bindingId.empty() || !isControlPath(path)) return false;
    paths_[std::move(bindingId)] = std::move(path);
    return true;
}

BindingOverrides BindingOverrides::parse(const std::string& text, const std::string& fileName) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw LoadError(fileName + ": not valid JSON (byte " + std::to_string(e.byte) + "): " + e.what());
    }
    if (!doc.is_object()) fail(fileName, "/", std::string("expected an object, got ") + doc.type_name());
    // The format may be absent, but a wrong one is refused. contains comes first because
    // operator[] on this non-const document would insert a null member for an absent key.
    if (doc.contains("format") && doc["format"] != kFormat)
        fail(fileName, "/format", std::string("expected \"") + kFormat + "\"");
    if (!doc.contains("bindings")) fail(fileName, "/", "missing \"bindings\"");
    const Json& list = doc["bindings"];
    if (!list.is_array())
        fail(fileName, "/bindings", std::string("expected a list, got ") + list.type_name());
    BindingOverrides out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "/bindings/" + std::to_string(i);
        if (!list[i].is_object())
            fail(fileName, where, std::string("expected an object, got ") + list[i].type_name());
        std::string id = textAt(list[i], "id", fileName, where);
        std::string path = textAt(list[i], "path", fileName, where);
        if (id.empty()) fail(fileName, where + "/id", "a binding id cannot be empty");
        if (!isControlPath(path)) fail(fileName, where + "/path", "unknown control \"" + path + "\"");
        // A repeated id is not an error: the later entry overwrites the earlier one.
        out.paths_[std::move(id)] = std::move(path);
    }
    return out;
}

std::string BindingOverrides::toJson() const {
    Json doc;
    doc["format"] = kFormat;
    doc["version"] = 1;
    doc["bindings"] = Json::array();
    // The map is ordered by id, so equal overrides give equal text.
    for (auto& [id, path] : paths_) doc["bindings"].push_back({{"id", id}, {"path", path}});
    return doc.dump(2) + "\n";
}

bool BindingOverrides::load(const fs::path& file) {
    // Clearing first is what leaves no overrides when the file is missing or parse throws, since
    // the assignment below is then never reached.
    paths_.clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        if (!in) throw LoadError(file.string() + ": cannot be read");
        *this = parse(ss.str(), file.string());
        return true;
    } catch (const LoadError& e) {
        log::warn(std::string(e.what()) + "; the controls keep their default bindings");
        return false;
    }
}

bool BindingOverrides::save(const fs::path& file) const {
    if (std::string problem = files::writeAtomically(file, toJson()); !problem.empty()) {
        log::warn("the control bindings could not be written to " + file.string() + ": " + problem);
        return false;
    }
    return true;
}

}  // namespace booster
