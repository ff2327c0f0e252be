#pragma once
// What the components of a running scene did, and when: kept while a log is set on the engine
// (`booster --activity` and the route tests set one; play never does). The engine notes its own
// calls (reports delivered, routines started, objects made and removed, sounds played, animation
// flags and velocities set) with the component type whose hook or routine made them; components
// note the parts of themselves that are not types (a player state, an item kind).
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace booster {

class SceneObject;

struct ActivityLog {
    struct Event {
        double time;       // game seconds since the log was set
        std::string type;  // the component type (or part: "Player_JumpState")
        std::string what;  // "trigger", "contact", "routine", "spawn", "remove", "sound", ...
        std::string object;
    };
    struct Summary {
        double first = 0;
        int count = 0;
    };

    // Only what happens where the player can see it counts; none set: everything counts.
    std::function<bool(const SceneObject&)> onScreen;
    double startTime = 0;
    std::vector<Event> events;

    // The types that acted, with their first time and number of events.
    std::map<std::string, Summary> summary() const;
    // The longest stretch of game time in [from, to] with no event (of the types `counts` accepts,
    // when given), and where it began.
    std::pair<double, double> longestGap(double from, double to,
                                         const std::function<bool(const std::string&)>& counts = {}) const;
    void write(std::ostream& out) const;
};

}  // namespace booster
