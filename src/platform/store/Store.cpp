#include "platform/store/Store.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace booster {

namespace fs = std::filesystem;

fs::path Store::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "booster";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "booster";
    return fs::current_path() / ".booster";
}

Store::Store(fs::path directory) {
    if (directory.empty()) return;
    file_ = directory / "settings.json";
    read();
}

Store::~Store() {
    if (dirty_) flush();
}

void Store::read() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string problem;
    try {
        auto json = nlohmann::json::parse(ss.str());
        if (!json.is_object() || !json.contains("values") || !json["values"].is_object()) {
            problem = "it holds no \"values\" object";
        } else {
            for (auto& [k, v] : json["values"].items()) {
                if (!v.is_number_integer() || v.get<long long>() < INT32_MIN ||
                    v.get<long long>() > INT32_MAX) {
                    problem = "the value of \"" + k + "\" is not a 32-bit integer";
                    break;
                }
                values_[k] = static_cast<std::int32_t>(v.get<long long>());
            }
        }
    } catch (const std::exception&) {
        problem = "it is not valid JSON (a truncated or damaged file)";
    }
    if (problem.empty()) return;
    values_.clear();
    // Keep the damaged file for whoever wants to look at it; never overwrite an older one.
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(stamp);
    for (int n = 1; fs::exists(aside); ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    if (ec)
        log::warn("stored settings " + file_.string() + " could not be read (" + problem +
                  ") nor moved aside (" + ec.message() + "); starting from defaults");
    else
        log::warn("stored settings " + file_.string() + " could not be read (" + problem + "); moved to " +
                  aside.string() + ", starting from defaults");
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

bool Store::flush() {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    nlohmann::json json;
    json["format"] = "booster-settings";
    json["version"] = 1;
    json["values"] = nlohmann::json::object();
    for (auto& [k, v] : values_) json["values"][k] = v;
    std::string text = json.dump(2) + "\n";

    fs::path tmp = file_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (fd >= 0) ::close(fd);
    if (ok && std::rename(tmp.c_str(), file_.c_str()) != 0) ok = false;
    if (ok) {
        // The rename itself lives in the directory: sync it too, or a power cut may undo it.
        int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    if (!ok) {
        log::warn("stored settings could not be written to " + file_.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    dirty_ = false;
    return true;
}

void Store::endFrame() {
    if (dirty_) flush();
}

}  // namespace booster
