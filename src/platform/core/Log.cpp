#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace booster::log {
namespace {
Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void write(Level level, std::string_view message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    // Messages are single lines: a stray newline would split one report into two.
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

Capture::Capture(Sink s) : previous_(std::move(sink())) {
    sink() = std::move(s);
}
Capture::~Capture() {
    sink() = std::move(previous_);
}

}  // namespace booster::log
