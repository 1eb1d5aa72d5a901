/*
 * Reads whole files into memory up to a size limit, and replaces files so that a reader finds
 * either the old content or the new, not a half-written mix. Both read functions share one
 * template that differs only in the buffer type. Failures come back as an empty optional or false,
 * and reads can also give a kind and message. Successful writes, removals and renames are reported
 * to the current Platform through FilesChanged.
 */
#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Platform.h"

namespace engine::fs {
namespace stdfs = std::filesystem;

namespace {

// Returns nullopt so that a caller can record the error and leave in one statement. ERROR may be
// null when the caller does not want the reason.
std::nullopt_t Failed(ReadError* error, ReadError::Kind kind, std::string message) {
    if (error) *error = {kind, std::move(message)};
    return std::nullopt;
}

// Reads a whole file in one go: sized from the open file, then a loop for files that grow or lie.
// The checks run on the opened descriptor, so the file cannot be swapped between check and read.
template <class Buffer>
std::optional<Buffer> ReadWhole(const std::string& path, ReadError* error) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here before the file
    // type check could reject it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int e = errno;
        // ENOTDIR means a parent in the path is a file, so the path cannot exist and counts as
        // missing.
        if (e == ENOENT || e == ENOTDIR) return Failed(error, ReadError::Missing, "does not exist");
        return Failed(error, ReadError::Unreadable, std::string("cannot be read (") + std::strerror(e) + ")");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat itself failed, st is still all zeros, so this is false and the general message
        // is used.
        bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return Failed(error, ReadError::NotAFile, folder ? "is a folder, not a file" : "is not a regular file");
    }
    if (std::uint64_t(st.st_size) > kMaxReadSize) {
        ::close(fd);
        return Failed(error, ReadError::TooLarge, "is larger than " + std::to_string(kMaxReadSize >> 20) + " MB");
    }
    Buffer out;
    // Only saves reallocations; the loop below decides the real length by reading until end of
    // file.
    out.reserve(std::size_t(st.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            int e = errno;
            ::close(fd);
            return Failed(error, ReadError::Unreadable, std::string("cannot be read (") + std::strerror(e) + ")");
        }
        if (n == 0) break;
        // Checked before appending, so the buffer never grows past the limit even if the file
        // does; a file of exactly kMaxReadSize bytes is accepted.
        if (out.size() + std::size_t(n) > kMaxReadSize) {
            ::close(fd);
            return Failed(error, ReadError::TooLarge, "is larger than " + std::to_string(kMaxReadSize >> 20) + " MB");
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return out;
}
}  // namespace

std::optional<Bytes> ReadBytes(const std::string& path, ReadError* error) {
    return ReadWhole<Bytes>(path, error);
}

std::optional<std::string> ReadText(const std::string& path, ReadError* error) {
    return ReadWhole<std::string>(path, error);
}

// Writes a temporary file beside the target, flushes it to disk and renames it over the target.
// Being in the same folder keeps the rename within one file system, where it replaces the target
// in a single step. On a failure up to and including the rename, the temporary file is removed and
// the old target stays.
bool WriteAtomic(const std::string& path, const void* data, std::size_t size) {
    stdfs::path target(path);
    std::error_code ec;
    // The error code is not checked here: if the folder could not be made, the open below fails.
    if (target.has_parent_path()) stdfs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        // A write may take fewer bytes than asked: if 65536 of 100000 are taken, the next round
        // starts there with 34464 left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    bool ok = ::fsync(fd) == 0;
    // The close comes first in the condition so that it runs even when fsync failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // Failing to open or sync the folder does not change the result, since the new content is
    // already in place.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Platform::Current().FilesChanged(path);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return stdfs::exists(path, ec);
}

bool MakeDirs(const std::string& path) {
    std::error_code ec;
    stdfs::create_directories(path, ec);
    // Asks for the end state because create_directories returns false for a folder that already
    // exists.
    return stdfs::is_directory(path, ec);
}

bool Remove(const std::string& path) {
    std::error_code ec;
    // A path that does not exist also gives false, and no change is reported.
    if (!stdfs::remove(path, ec)) return false;
    Platform::Current().FilesChanged(path);
    return true;
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    stdfs::rename(from, to, ec);
    if (ec) return false;
    Platform::Current().FilesChanged(to);
    return true;
}

// Adds a slash only when A lacks one: "a" and "a/" joined with "b" both give "a/b". An empty A
// leaves B unchanged rather than turning it into an absolute path.
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace engine::fs
