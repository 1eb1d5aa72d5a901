#pragma once
// File access for the game and the SDK: they never call the operating system themselves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::fs {

using Bytes = std::vector<std::uint8_t>;

// Larger files are refused: nothing the game or the SDK reads comes near it.
constexpr std::size_t kMaxReadSize = std::size_t(256) << 20;

// Why a read failed. MESSAGE completes "PATH ...": "does not exist", "is a folder, not a file".
struct ReadError {
    enum Kind { Missing, NotAFile, TooLarge, Unreadable } kind = Missing;
    std::string message;
};

// Reads a whole regular file of at most kMaxReadSize bytes. Anything else (missing, a folder or
// a device, too large, no permission, a read error) gives nullopt and, when asked, the reason.
std::optional<Bytes> ReadBytes(const std::string& path, ReadError* error = nullptr);
std::optional<std::string> ReadText(const std::string& path, ReadError* error = nullptr);
// Writes through a temporary file in the same folder, fsync, then rename: a reader sees either
// the old content or the new one, never a mix. Creates missing parent folders.
bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
inline bool WriteAtomic(const std::string& path, const std::string& text) {
    return WriteAtomic(path, text.data(), text.size());
}
bool Exists(const std::string& path);
bool MakeDirs(const std::string& path);
bool Remove(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
std::string Join(const std::string& a, const std::string& b);

}  // namespace engine::fs
