/*
 * Reads the scene list from the build JSON and answers lookups by index or name. load checks the
 * elements in order and appends each to a local list, so the first bad one throws a LoadError
 * naming its place in the JSON, and the caller never gets a partly filled list. Both lookups scan
 * linearly and return null when nothing matches.
 */
#include "platform/core/SceneList.h"

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"

namespace booster {

SceneList SceneList::load(const Assets& assets) {
    auto file = assets.path("scenes", "build", ".json");
    std::string where = assets.display(file);
    auto json = assets.readJson(file);
    SceneList list;
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array())
        throw LoadError(where + ": /: expected an object with a \"scenes\" array");
    const auto& scenes = json["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::string at = where + ": /scenes/" + std::to_string(i);
        const auto& s = scenes[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string())
            throw LoadError(at + ": a scene needs a \"name\" and a \"file\"");
        SceneEntry e;
        e.index = static_cast<int>(i);
        // The index is optional and only confirms the position: the third scene may say 2 or leave
        // it out, while 3 throws.
        if (s.contains("index")) {
            if (!s["index"].is_number_integer() || s["index"].get<int>() != static_cast<int>(i))
                throw LoadError(at + "/index: scenes are listed in index order; expected " +
                                std::to_string(i));
        }
        e.name = s["name"].get<std::string>();
        e.file = s["file"].get<std::string>();
        // The list holds only the earlier scenes here, so the later of two equal names is the one
        // reported.
        if (list.byName(e.name)) throw LoadError(at + "/name: scene \"" + e.name + "\" is listed twice");
        // Scene files live in the scenes folder; a path that climbs out of it is refused.
        if (e.file.find("..") != std::string::npos || (!e.file.empty() && e.file[0] == '/'))
            throw LoadError(at + "/file: a scene file must lie inside assets/scenes");
        list.add(std::move(e));
    }
    return list;
}

// The pointer leads into scenes_, so a later add may reallocate the vector and leave it dangling.
const SceneEntry* SceneList::byIndex(int index) const {
    for (auto& s : scenes_)
        if (s.index == index) return &s;
    return nullptr;
}

const SceneEntry* SceneList::byName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace booster
