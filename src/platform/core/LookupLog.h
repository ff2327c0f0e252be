#pragma once
// What the components of a running scene looked for by name, kept while a log is set on the
// engine (the level checker sets one; play never does).
#include <string>
#include <vector>

namespace booster {

class SceneObject;

struct LookupLog {
    struct ObjectLookup {
        std::string object;
        std::string component;   // the registered type wanted there; empty: the object itself
        std::string caller;      // the registered type whose hook or routine looked; empty: none
        std::string callerPath;  // its object's path ("World/Goal")
        bool objectFound = false;
        bool componentFound = false;
    };
    // A resource loaded by name that could not be loaded.
    struct MissingResource {
        std::string name;
        std::string error;
        std::string caller;
        std::string callerPath;
    };
    // "World/Goal": the names from the top of the scene down to the object.
    static std::string pathOf(const SceneObject& object);
    std::vector<ObjectLookup> objects;
    std::vector<MissingResource> resources;
};

}  // namespace booster
