#include "platform/store/Store.h"

#include <climits>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace booster {

namespace fs = std::filesystem;

// One thread that writes the snapshots it is given, one after another. A snapshot that arrives
// while another waits replaces it: only the newest state matters.
class Store::Writer {
  public:
    explicit Writer(fs::path file) : file_(std::move(file)), thread_([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void submit(std::string text) {
        {
            std::lock_guard lock(mutex_);
            pending_ = std::move(text);
            ++submitted_;
        }
        wake_.notify_all();
    }
    // Waits until every snapshot given so far is on the disk (or has failed).
    void wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return finished_ == submitted_; });
    }
    // How many snapshots have been dealt with, and how the last write went (empty: success).
    std::uint64_t finished(std::string& lastError) {
        std::lock_guard lock(mutex_);
        lastError = lastError_;
        return finished_;
    }

  private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || pending_; });
            if (!pending_) return;  // stopping, and nothing left to write
            std::string text = std::move(*pending_);
            pending_.reset();
            const std::uint64_t upTo = submitted_;  // merged: this write covers every earlier one
            lock.unlock();
            std::string error = files::writeAtomically(file_, text);
            lock.lock();
            lastError_ = std::move(error);
            finished_ = upTo;
            done_.notify_all();
        }
    }

    fs::path file_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<std::string> pending_;
    std::uint64_t submitted_ = 0, finished_ = 0;
    std::string lastError_;
    bool stop_ = false;
    std::thread thread_;  // last: started once everything above exists
};

fs::path Store::defaultDirectory() {
    auto base = files::xdgHome("XDG_DATA_HOME", ".local/share");
    return base.empty() ? fs::current_path() / ".booster" : base / "booster";
}

Store::Store(fs::path directory) {
    if (directory.empty()) return;
    file_ = directory / "settings.json";
    read();
    writer_ = std::make_unique<Writer>(file_);
}

Store::~Store() {
    flush();
}

Store::Parsed Store::parse(std::string_view text) {
    Parsed out;
    try {
        auto json = parseJson(text, "settings");
        if (!json.is_object() || !json.contains("values") || !json["values"].is_object()) {
            out.problem = "it holds no \"values\" object";
            return out;
        }
        for (auto& [k, v] : json["values"].items()) {
            if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX) ||
                v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
                out.badKeys.push_back(k);
            else
                out.values[k] = static_cast<std::int32_t>(v.get<long long>());
        }
    } catch (const std::exception&) {
        out.values.clear();
        out.problem = "it is not valid JSON (a truncated or damaged file)";
    }
    return out;
}

void Store::read() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    Parsed parsed = parse(ss.str());
    values_ = std::move(parsed.values);
    const std::string& problem = parsed.problem;
    const std::vector<std::string>& badKeys = parsed.badKeys;
    if (problem.empty() && badKeys.empty()) return;
    // Keep the damaged file for whoever wants to look at it; never overwrite an older copy.
    // With only some keys bad, the rest is kept and the file copied; else it is moved away.
    const bool partial = problem.empty();
    std::string error;
    fs::path aside = files::setAside(file_, partial, error);
    std::string what;
    if (partial) {
        what = "the value" + std::string(badKeys.size() > 1 ? "s" : "") + " of";
        for (std::size_t i = 0; i < badKeys.size(); ++i)
            what += (i == 0 ? " \"" : ", \"") + badKeys[i] + "\"";
        what += badKeys.size() > 1 ? " are not 32-bit integers" : " is not a 32-bit integer";
    } else {
        what = problem;
    }
    const std::string outcome = partial ? "dropped those keys, kept the others" : "starting from defaults";
    if (aside.empty())
        log::warn("stored settings " + file_.string() + " could not be read (" + what + ") nor set aside (" +
                  error + "); " + outcome);
    else
        log::warn("stored settings " + file_.string() + " could not be read (" + what + "); " +
                  (partial ? "copied to " : "moved to ") + aside.string() + ", " + outcome);
    if (partial) dirty_ = true;  // write the good keys back, without the bad ones
}

std::int32_t Store::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Store::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Store::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Store::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void Store::submit() {
    dirty_ = false;
    if (!writer_) return;
    nlohmann::json json;
    json["format"] = "booster-settings";
    json["version"] = 1;
    json["values"] = nlohmann::json::object();
    for (auto& [k, v] : values_) json["values"][k] = v;
    // Keys come from the game's code, but a damaged name must never throw out of a frame.
    writer_->submit(json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

// Takes in what the writer has done since the last look and reports a failure once.
void Store::collect() {
    if (!writer_) return;
    std::string error;
    std::uint64_t finished = writer_->finished(error);
    if (finished == seen_) return;
    seen_ = finished;
    lastWriteFailed_ = !error.empty();
    if (!lastWriteFailed_) {
        warned_ = false;
        return;
    }
    lastFailure_ = error;
    if (warned_) return;
    warned_ = true;
    ++failures_;
    log::warn("stored settings could not be written to " + file_.string() + ": " + error +
              "; progress is kept in memory until the game ends and tried again with the next change");
}

bool Store::flush() {
    if (dirty_) submit();
    if (writer_) writer_->wait();
    collect();
    return !lastWriteFailed_;
}

void Store::endFrame() {
    if (dirty_) submit();
    collect();
}

}  // namespace booster
