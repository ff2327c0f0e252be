#pragma once
// The persistent store: 32-bit integers under text keys, in one small file under the user's data
// directory. Writes are visible at once and reach the disk at the end of the frame they happen in
// (write to a temporary file, flush, rename), so a crash loses at most the frame in progress.
// A file that cannot be read is moved aside with a warning and the game starts from defaults.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Subsystem.h"

namespace booster {

class Store : public Subsystem {
  public:
    // An empty directory keeps everything in memory (tests that do not care about the disk).
    explicit Store(std::filesystem::path directory);
    ~Store() override;

    // $XDG_DATA_HOME/booster, else ~/.local/share/booster.
    static std::filesystem::path defaultDirectory();

    // The stored value, or 0 when the key is absent.
    std::int32_t getInt(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    bool hasKey(std::string_view key) const;
    void deleteAll();
    // Forces what is in memory onto the disk now. False (with a warning) when it could not be written.
    bool flush();

    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    void endFrame() override;

  private:
    void read();

    std::filesystem::path file_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace booster
