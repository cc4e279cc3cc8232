// Preloaded into the game by the kill test: counts the calls that change the save folder on disk
// (writes, syncs, truncations, renames and deletions of files in it) and kills the process with
// SIGKILL instead of making the Nth. Set by the environment:
//
//   TD_KILL_DIR       the save folder; only calls on files in it (and on the folder) count
//   TD_KILL_AT        N: SIGKILL instead of the Nth counted call (unset or 0: never)
//   TD_KILL_COUNT     a file that gets the number of counted calls when the process ends normally
//   TD_KILL_SNAPSHOTS a folder: each time a save's journal is deleted (the commit of a save in the
//                     rollback journal mode the game uses), save.db is copied there as <count>.db,
//                     <count> being the number of the call that committed
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<long> counted{0};
thread_local bool inside = false;  // our own file work is not counted

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

const std::string& saveDir() {
    static const std::string dir = [] {
        const char* d = std::getenv("TD_KILL_DIR");
        if (!d) return std::string();
        char resolved[4096];
        return std::string(realpath(d, resolved) ? resolved : d);
    }();
    return dir;
}

long killAt() {
    static const long at = [] {
        const char* a = std::getenv("TD_KILL_AT");
        return a ? std::atol(a) : 0L;
    }();
    return at;
}

bool inSaveDir(const std::string& path) {
    const std::string& dir = saveDir();
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0 &&
           (path.size() == dir.size() || path[dir.size()] == '/');
}

bool fdInSaveDir(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = 0;
    return inSaveDir(target);
}

bool pathInSaveDir(const char* path) {
    if (!path) return false;
    char resolved[4096];
    std::string p = path;
    if (p[0] != '/') {
        if (!getcwd(resolved, sizeof resolved)) return false;
        p = std::string(resolved) + "/" + p;
    }
    return inSaveDir(p);
}

// Counts one call on the save folder; SIGKILL instead of making the Nth. Returns its number.
long count(bool relevant) {
    if (inside || !relevant) return 0;
    long n = ++counted;
    if (n == killAt()) kill(getpid(), SIGKILL);
    return n;
}

void copyFile(const std::string& from, const std::string& to) {
    inside = true;
    int in = open(from.c_str(), O_RDONLY);
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buf[65536];
    for (ssize_t n; in >= 0 && out >= 0 && (n = read(in, buf, sizeof buf)) > 0;)
        if (write(out, buf, size_t(n)) != n) break;
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    inside = false;
}

void afterDelete(const char* path, long number) {
    const char* snaps = std::getenv("TD_KILL_SNAPSHOTS");
    std::size_t len = path ? std::strlen(path) : 0;
    if (!snaps || number == 0 || len < 8 || std::strcmp(path + len - 8, "-journal") != 0) return;
    copyFile(std::string(path, len - 8), std::string(snaps) + "/" + std::to_string(number) + ".db");
}

struct Report {
    ~Report() {
        const char* file = std::getenv("TD_KILL_COUNT");
        if (!file) return;
        inside = true;
        if (FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%ld\n", counted.load());
            std::fclose(f);
        }
        inside = false;
    }
} report;

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
    static auto f = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (!inside && fd > 2) count(fdInSaveDir(fd));
    return f(fd, buf, n);
}

ssize_t writev(int fd, const struct iovec* iov, int n) {
    static auto f = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (!inside && fd > 2) count(fdInSaveDir(fd));
    return f(fd, iov, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    static auto f = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    count(fdInSaveDir(fd));
    return f(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    static auto f = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    count(fdInSaveDir(fd));
    return f(fd, buf, n, at);
}

int fsync(int fd) {
    static auto f = real<int (*)(int)>("fsync");
    count(fdInSaveDir(fd));
    return f(fd);
}

int fdatasync(int fd) {
    static auto f = real<int (*)(int)>("fdatasync");
    count(fdInSaveDir(fd));
    return f(fd);
}

int ftruncate(int fd, off_t size) {
    static auto f = real<int (*)(int, off_t)>("ftruncate");
    count(fdInSaveDir(fd));
    return f(fd, size);
}

int ftruncate64(int fd, off64_t size) {
    static auto f = real<int (*)(int, off64_t)>("ftruncate64");
    count(fdInSaveDir(fd));
    return f(fd, size);
}

int rename(const char* from, const char* to) {
    static auto f = real<int (*)(const char*, const char*)>("rename");
    count(pathInSaveDir(from) || pathInSaveDir(to));
    return f(from, to);
}

int unlink(const char* path) {
    static auto f = real<int (*)(const char*)>("unlink");
    long n = count(pathInSaveDir(path));
    int rc = f(path);
    if (rc == 0) afterDelete(path, n);
    return rc;
}

}  // extern "C"
