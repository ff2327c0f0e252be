#pragma once
// The persistent store: 32-bit integers under text keys, in one small file under the user's data
// directory. Writes are visible at once; at the end of the frame they happen in, a snapshot of
// the values goes to a writer thread, which replaces the file whole (temporary file, fsync,
// rename), in order, keeping only the newest snapshot when writes pile up. So a frame never waits
// for the disk, a crash loses at most the snapshot in flight, and a normal exit loses nothing:
// flush() and the destructor wait for the writer.
//
// A file that cannot be read is moved aside with a warning and the game starts from defaults;
// keys whose values are not 32-bit integers are dropped (reported, and the file kept aside) while
// the others are kept. A write that fails is reported once (a warning, and failures() grows so the
// game can tell the player); it is tried again only with the next change, and again reported only
// when a write has succeeded in between. The values stay in memory for the rest of the run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"

namespace booster {

class Store : public Subsystem {
  public:
    // An empty directory keeps everything in memory (tests that do not care about the disk).
    explicit Store(std::filesystem::path directory);
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // $XDG_DATA_HOME/booster (when absolute), else ~/.local/share/booster.
    static std::filesystem::path defaultDirectory();

    // The stored value, or 0 when the key is absent.
    std::int32_t getInt(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);
    bool hasKey(std::string_view key) const;
    void deleteAll();
    // Writes what is in memory now (when it changed since the last write) and waits for the disk.
    // False when the last write failed.
    bool flush();

    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // How many failed writes have been reported, and why the last one failed.
    std::uint64_t failures() const { return failures_; }
    const std::string& lastFailure() const { return lastFailure_; }
    // Did the last write that finished fail?
    bool lastWriteFailed() const { return lastWriteFailed_; }

    void endFrame() override;

    // What a settings file holds: the good values, the keys whose values are not 32-bit integers,
    // or (empty values) why the whole file cannot be used.
    struct Parsed {
        std::map<std::string, std::int32_t, std::less<>> values;
        std::vector<std::string> badKeys;
        std::string problem;
    };
    static Parsed parse(std::string_view text);

  private:
    class Writer;
    void read();
    void submit();
    void collect();

    std::filesystem::path file_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    bool dirty_ = false;
    std::unique_ptr<Writer> writer_;
    std::uint64_t seen_ = 0;  // results of the writer taken in so far
    bool warned_ = false;     // a failure was reported and nothing has succeeded since
    bool lastWriteFailed_ = false;
    std::uint64_t failures_ = 0;
    std::string lastFailure_;
};

}  // namespace booster
