#pragma once
// Helpers for tests that drive the real frame loop headlessly.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace booster::test {

// A temporary directory removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& s) const { return path_ / s; }
    // Writes a file below the directory, making folders as needed.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

// Temporary files a replace-whole write left in `dir` ("<name>.tmp-…"); none after a write ends.
int temporaryFilesIn(const std::filesystem::path& dir);

// The project's real assets folder.
std::filesystem::path assetsDir();
// tests/fixtures
std::filesystem::path fixturesDir();

// Runs `frames` frames of `dt` seconds.
void runFrames(Engine& engine, int frames, double dt = 0.02);
// Runs frames of `dt` until `seconds` of real time have passed.
void runSeconds(Engine& engine, double seconds, double dt = 0.02);

}  // namespace booster::test
