#include "platform/core/Files.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace booster::files {

namespace fs = std::filesystem;

namespace {

// Closes on every path out, so an error on the way leaks no descriptor.
struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // close() reports the last write errors of some file systems (NFS); it counts.
    bool close() {
        int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

bool writeAll(int fd, std::string_view text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string writeAtomically(const fs::path& file, std::string_view text) {
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    // A temporary name of this writer's own: two games sharing a data folder (or two threads)
    // must not truncate or rename away each other's half-written file.
    static std::atomic<unsigned> written{0};
    fs::path tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++written);
    std::string problem;
    {
        Fd out(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (out.fd < 0) return std::strerror(errno);
        if (!writeAll(out.fd, text) || ::fsync(out.fd) != 0 || !out.close()) problem = std::strerror(errno);
    }
    if (problem.empty() && std::rename(tmp.c_str(), file.c_str()) != 0) problem = std::strerror(errno);
    if (!problem.empty()) {
        fs::remove(tmp, ec);
        return problem;
    }
    // The rename itself lives in the folder: sync it too, or a power cut may undo it.
    Fd dir(::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
    return {};
}

fs::path setAside(const fs::path& file, bool keep, std::string& error) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (keep)
            fs::copy_file(file, aside, fs::copy_options::none, ec);
        else
            fs::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
        return aside;
    }
    error = "too many earlier copies";
    return {};
}

fs::path xdgHome(const char* variable, const char* homeRelative) {
    if (const char* v = std::getenv(variable); v && *v == '/') return v;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / homeRelative;
    return {};
}

}  // namespace booster::files
