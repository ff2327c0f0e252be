#pragma once
// One line per message on standard error. Tests can capture the lines instead.
#include <functional>
#include <string>
#include <string_view>

namespace booster::log {

// Debug lines show only when verbose; information lines go when quiet. Warnings and errors always
// show.
enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view message);
inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warn(std::string_view m) {
    write(Level::Warning, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

enum class Verbosity { Quiet, Normal, Verbose };
void setVerbosity(Verbosity v);
Verbosity verbosity();

// Replaces the output for as long as the returned guard lives (tests read what the game logs).
using Sink = std::function<void(Level, std::string_view)>;
class Capture {
  public:
    explicit Capture(Sink sink);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

  private:
    Sink previous_;
};

}  // namespace booster::log
