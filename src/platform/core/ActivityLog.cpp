/*
 * Sums up and prints a recorded list of events. write() prints them in stored order, then the
 * totals from summary() and the longest gap between the first and last event, on lines marked with
 * "#".
 */
#include "platform/core/ActivityLog.h"

#include <algorithm>
#include <cstdio>

namespace booster {

std::map<std::string, ActivityLog::Summary> ActivityLog::summary() const {
    std::map<std::string, Summary> out;
    for (const Event& e : events) {
        // Only a type's first event in the list sets its time; later ones just add to the count.
        auto [it, fresh] = out.try_emplace(e.type, Summary{e.time, 0});
        ++it->second.count;
    }
    return out;
}

// With events at 2, 3 and 9 in [0, 10], the result is {6, 3}. Of equal gaps the earliest wins.
std::pair<double, double> ActivityLog::longestGap(
    double from, double to, const std::function<bool(const std::string&)>& counts) const {
    double last = from, gap = 0, at = from;
    for (const Event& e : events) {
        if (e.time < from || e.time > to || (counts && !counts(e.type))) continue;
        if (e.time - last > gap) gap = e.time - last, at = last;
        last = std::max(last, e.time);
    }
    // The stretch after the last event counts too; with no events it is the whole range.
    if (to - last > gap) gap = to - last, at = last;
    return {gap, at};
}

void ActivityLog::write(std::ostream& out) const {
    char line[64];
    for (const Event& e : events) {
        std::snprintf(line, sizeof line, "%9.3f ", e.time);
        out << line << e.type << ' ' << e.what << ' ' << e.object << '\n';
    }
    out << "# type: first seen (s), events\n";
    for (const auto& [type, s] : summary()) {
        std::snprintf(line, sizeof line, "%9.3f %6d ", s.first, s.count);
        out << "# " << line << type << '\n';
    }
    if (!events.empty()) {
        auto [gap, at] = longestGap(events.front().time, events.back().time);
        std::snprintf(line, sizeof line, "# longest gap %.2f s from %.2f s\n", gap, at);
        out << line;
    }
}

}  // namespace booster
