#pragma once
// One line per message on standard error. Tests can capture the lines instead.
#include <functional>
#include <string>
#include <string_view>

namespace booster::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warn(std::string_view m) {
    write(Level::Warning, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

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
