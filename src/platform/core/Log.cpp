#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace booster::log {
namespace {
Sink& sink() {
    static Sink s;
    return s;
}
Verbosity& level() {
    static Verbosity v = Verbosity::Normal;
    return v;
}
}  // namespace

void setVerbosity(Verbosity v) {
    level() = v;
}
Verbosity verbosity() {
    return level();
}

void write(Level level, std::string_view message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    if (level == Level::Debug && verbosity() != Verbosity::Verbose) return;
    if (level == Level::Info && verbosity() == Verbosity::Quiet) return;
    // Messages are single lines: a stray newline would split one report into two.
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    // One form for every report, so that scripts and people can grep for it.
    const char* prefix = level == Level::Error     ? "booster: error: "
                         : level == Level::Warning ? "booster: warning: "
                                                   : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

Capture::Capture(Sink s) : previous_(std::move(sink())) {
    sink() = std::move(s);
}
Capture::~Capture() {
    sink() = std::move(previous_);
}

}  // namespace booster::log
