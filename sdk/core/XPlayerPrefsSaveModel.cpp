/*
 * Holds typed preferences in six case-insensitive maps and carries them to and from disk as one
 * checksummed chunk. Setters and removals touch only memory and raise isChanged; Save then
 * serialises the maps, skips the write when the checksum equals the last one written and a backup
 * is still there, and otherwise stores a Base64 copy in the preference store before it writes the
 * file. Loading runs the other way: CheckChunk validates the bytes, TakePoolsFrom parses the
 * payload and replaces the maps, and a failure at either step leads to LoadFromBackup.
 */
#include "sdk/core/XPlayerPrefsSaveModel.h"

#include <cstring>
#include <stdexcept>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Base64.h"
#include "sdk/core/CRC32.h"

namespace com::vettle::larkspurs {
namespace {

// Lowest byte first, whatever the machine's own byte order: 300 is 0x12C and goes out as 2C 01 00
// 00. The shift works on the unsigned value, so a negative checksum keeps its bit pattern.
void PutInt32(XPlayerPrefsSaveModel::Bytes& out, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Reads from the highest byte down, so 2C 01 00 00 gives 0x12C, which is 300. The caller must make
// sure that four bytes exist from this position; CheckChunk does so by testing the header size
// first.
std::int32_t GetInt32(const XPlayerPrefsSaveModel::Bytes& in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | in[at + std::size_t(i)];
    return static_cast<std::int32_t>(u);
}

std::string BackupKey(const std::string& fileName) {
    return fileName + XPlayerPrefsSaveModel::BK_SUFFIX;
}

void Damaged(const std::string& fileName, const std::string& reason) {
    engine::LogWarning("[XPlayerPrefs]" + fileName + " is damaged (" + reason + "); loading its backup");
}

// The chunk's two magics, "SAVE" and "DATA", side by side.
constexpr std::uint8_t kMagic[] = {'S', 'A', 'V', 'E', 'D', 'A', 'T', 'A'};

// A scalar entry keeps its record, and with it the key text it was first stored under.
template <class Record, class V>
void Put(CaseInsensitiveMap<Record>& pool, const std::string& key, const V& value) {
    // The map ignores case, so storing 1 under "Gold" and then 2 under "gold" leaves one record
    // with the text "Gold" and the value 2.
    if (auto* e = pool.Find(key))
        e->Value = value;
    else
        pool.Set(key, {key, value});
}

}  // namespace

// ----- values -----

void XPlayerPrefsSaveModel::SetInt(const std::string& key, std::int32_t value) {
    isChanged = true;
    Put(intPool, key, value);
}

void XPlayerPrefsSaveModel::SetFloat(const std::string& key, float value) {
    isChanged = true;
    Put(floatPool, key, value);
}

void XPlayerPrefsSaveModel::SetBool(const std::string& key, bool value) {
    isChanged = true;
    Put(boolPool, key, value);
}

void XPlayerPrefsSaveModel::SetString(const std::string& key, const std::string& value) {
    isChanged = true;
    Put(strPool, key, value);
}

// The vector kinds replace the whole record, so the record takes this call's key text.
void XPlayerPrefsSaveModel::SetVector2(const std::string& key, engine::Vec2 value) {
    isChanged = true;
    vector2Pool.Set(key, {key, value.x, value.y});
}

void XPlayerPrefsSaveModel::SetVector3(const std::string& key, engine::Vec3 value) {
    isChanged = true;
    vector3Pool.Set(key, {key, value.x, value.y, value.z});
}

std::int32_t XPlayerPrefsSaveModel::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto* e = intPool.Find(key);
    return e ? e->Value : defaultValue;
}

float XPlayerPrefsSaveModel::GetFloat(const std::string& key, float defaultValue) const {
    auto* e = floatPool.Find(key);
    return e ? e->Value : defaultValue;
}

bool XPlayerPrefsSaveModel::GetBool(const std::string& key, bool defaultValue) const {
    auto* e = boolPool.Find(key);
    return e ? e->Value : defaultValue;
}

std::string XPlayerPrefsSaveModel::GetString(const std::string& key, const std::string& defaultValue) const {
    auto* e = strPool.Find(key);
    return e ? e->Value : defaultValue;
}

engine::Vec2 XPlayerPrefsSaveModel::GetVector2(const std::string& key, engine::Vec2 defaultValue) const {
    auto* e = vector2Pool.Find(key);
    return e ? e->ToVector2() : defaultValue;
}

engine::Vec3 XPlayerPrefsSaveModel::GetVector3(const std::string& key, engine::Vec3 defaultValue) const {
    auto* e = vector3Pool.Find(key);
    return e ? e->ToVector3() : defaultValue;
}

bool XPlayerPrefsSaveModel::HasKey(const std::string& key) const {
    return boolPool.Contains(key) || strPool.Contains(key) || intPool.Contains(key) || floatPool.Contains(key) ||
           vector2Pool.Contains(key) || vector3Pool.Contains(key);
}

// One key can live in several maps at once, since a setter leaves the other kinds alone, so it is
// removed from all six. isChanged is raised even if the key was in none.
void XPlayerPrefsSaveModel::RemoveKey(const std::string& key) {
    isChanged = true;
    strPool.Remove(key);
    floatPool.Remove(key);
    intPool.Remove(key);
    boolPool.Remove(key);
    vector2Pool.Remove(key);
    vector3Pool.Remove(key);
}

void XPlayerPrefsSaveModel::DeleteAll() {
    isChanged = true;
    strPool.Clear();
    floatPool.Clear();
    intPool.Clear();
    boolPool.Clear();
    vector2Pool.Clear();
    vector3Pool.Clear();
}

// ----- the chunk -----

std::string XPlayerPrefsSaveModel::SerializePayload() const {
    return FrameworkUtils::JsonSerialize(*this, false);
}

// A payload of 300 bytes gives 8 bytes of magic, 4 of checksum, 4 holding 2C 01 00 00, then the
// payload: 316 bytes in all. The checksum covers the payload alone, not the header.
XPlayerPrefsSaveModel::Bytes XPlayerPrefsSaveModel::BuildChunk(std::string_view payload) {
    Bytes chunk(std::begin(kMagic), std::end(kMagic));
    chunk.reserve(kHeaderSize + payload.size());
    PutInt32(chunk, CRC32::GetCrc32(payload));
    PutInt32(chunk, static_cast<std::int32_t>(payload.size()));
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    return chunk;
}

// The returned view points into the chunk and copies nothing, so the chunk must outlive its use.
// Each check relies on the one before: the size test comes first, so the magic and both integers
// can be read and the subtraction of kHeaderSize cannot wrap below zero. With 20 bytes, a length
// of 4 passes and 5 is refused; bytes beyond the stated length are ignored.
std::optional<std::string_view> XPlayerPrefsSaveModel::CheckChunk(const Bytes& chunk, std::string* reason) {
    auto fail = [&](const char* why) -> std::optional<std::string_view> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (chunk.size() < kHeaderSize) return fail("shorter than its header");
    if (std::memcmp(chunk.data(), kMagic, sizeof kMagic) != 0)
        return fail("wrong magic");
    std::int32_t crc = GetInt32(chunk, 8);
    std::int32_t length = GetInt32(chunk, 12);
    // The length comes from the file: trust it only within the bytes actually there.
    if (length < 0 || std::size_t(length) > chunk.size() - kHeaderSize) return fail("payload length out of range");
    std::string_view payload(reinterpret_cast<const char*>(chunk.data()) + kHeaderSize, std::size_t(length));
    if (CRC32::GetCrc32(payload) != crc) return fail("checksum mismatch");
    return payload;
}

std::string XPlayerPrefsSaveModel::EncodeBase64(const Bytes& bytes) {
    return engine::base64::Encode(bytes);
}

XPlayerPrefsSaveModel::Bytes XPlayerPrefsSaveModel::DecodeBase64(const std::string& text) {
    auto bytes = engine::base64::Decode(text);
    if (!bytes) throw std::invalid_argument("not Base64 text");
    return std::move(*bytes);
}

void XPlayerPrefsSaveModel::TakePoolsFrom(std::string_view payload) {
    // Parsed into a separate object first, so a payload that fails to parse leaves the present
    // maps as they were. Only the maps are taken over: isLoaded, the checksum and the save state
    // stay this object's own.
    auto parsed = FrameworkUtils::JsonDeserialize<XPlayerPrefsSaveModel>(payload);
    if (!parsed) throw JsonException("the payload holds no store");
    strPool = std::move(parsed->strPool);
    floatPool = std::move(parsed->floatPool);
    intPool = std::move(parsed->intPool);
    boolPool = std::move(parsed->boolPool);
    vector2Pool = std::move(parsed->vector2Pool);
    vector3Pool = std::move(parsed->vector3Pool);
}

// ----- saving -----

void XPlayerPrefsSaveModel::Save(const std::string& path, const std::string& fileName,
                                 const std::function<void()>& onComplete) {
    // Neither reason for returning here runs onComplete. A call made while a write is in progress
    // leaves isChanged as it is, so a later save still picks the change up.
    if (!isChanged || inFSWrite) return;
    isChanged = false;
    savePath = path;
    saveName = fileName;
    inFSWrite = true;
    try {
        std::string payload = SerializePayload();
        std::int32_t crc = CRC32::GetCrc32(payload);
        // Unchanged content is not written again, unless its backup has gone meanwhile (the
        // preference store was erased).
        if (crc == lastCrc && engine::PlayerPrefs::HasKey(BackupKey(fileName))) {
            // Lowered before the callback, which may itself call Save.
            inFSWrite = false;
            if (onComplete) onComplete();
            return;
        }
        chunkdata = BuildChunk(payload);
        if (!engine::fs::MakeDirs(path)) throw std::runtime_error("cannot create the folder " + path);
        // Stored before the file is written, so a failed file write still leaves the new content
        // in the preference store's copy.
        engine::PlayerPrefs::SetString(BackupKey(fileName), EncodeBase64(chunkdata));
        // A preference store that cannot be written (unreadable, a folder, a full disk) costs the
        // backup, never the save itself: the file is still written.
        if (engine::PlayerPrefs::Save()) {
            backupFailureLogged = false;
        } else if (!backupFailureLogged) {
            backupFailureLogged = true;
            engine::LogError("[XPlayerPrefs]cannot write the backup to the preference store; saving " + fileName +
                             " without it");
        }
        std::string file = engine::fs::Join(path, fileName);
        if (!engine::fs::WriteAtomic(file, chunkdata.data(), chunkdata.size()))
            throw std::runtime_error("cannot write " + file);
        // Remembered only once written: after a failure the same content must be tried again.
        lastCrc = crc;
        // After three failures in a row failedSaves is 3: the first was logged, the other two were
        // silent, and this message accounts for all three.
        if (failedSaves > 0)
            engine::Log("[XPlayerPrefs]saved again after " + std::to_string(failedSaves) + " failed tries");
        failedSaves = 0;
    } catch (const std::exception& e) {
        // A disk that stays full or read-only is reported once, and again when a save gets through.
        if (failedSaves++ == 0) engine::LogError(std::string("[XPlayerPrefs]save failed: ") + e.what());
        isChanged = true;
        inFSWrite = false;
        return;
    }
    inFSWrite = false;
    if (onComplete) onComplete();
}

// ----- loading -----

void XPlayerPrefsSaveModel::LoadFromData(const std::string& path, const std::string& fileName) {
    // Raised even for a load that succeeds. In a new model lastCrc is still kNoCrc as well, so the
    // next Save normally writes the file and its backup afresh.
    isChanged = true;
    std::string file = engine::fs::Join(path, fileName);
    // A missing file is not treated as damage: the backup is not consulted and isLoaded stays as
    // it was.
    if (!engine::fs::Exists(file)) return;
    auto bytes = engine::fs::ReadBytes(file);
    if (!bytes) {
        engine::LogError("[XPlayerPrefs]cannot read " + file + "; loading its backup");
        isLoaded = true;
        LoadFromBackup(path, fileName);
        return;
    }
    LoadFromBytes(Bytes(bytes->begin(), bytes->end()), fileName);
}

void XPlayerPrefsSaveModel::LoadFromBytes(const Bytes& bytes, const std::string& fileName) {
    isChanged = true;
    std::string reason;
    auto payload = CheckChunk(bytes, &reason);
    if (!payload) {
        Damaged(fileName, reason);
        isLoaded = true;
        // The backup is found by the file name alone, so savePath makes no difference even if no
        // save has set it yet.
        LoadFromBackup(savePath, fileName);
        return;
    }
    // A matching checksum shows only that the payload agrees with its header, not that it forms a
    // model, so parsing has a fallback of its own.
    try {
        TakePoolsFrom(*payload);
    } catch (const std::exception& e) {
        engine::LogError("[XPlayerPrefs]" + fileName + " does not parse: " + e.what() + "; loading its backup");
        isLoaded = true;
        LoadFromBackup(savePath, fileName);
    }
}

void XPlayerPrefsSaveModel::LoadFromBackup(const std::string&, const std::string& fileName) {
    isChanged = true;
    try {
        std::string text = engine::PlayerPrefs::GetString(BackupKey(fileName), kMissingBackup);
        if (text.empty()) return;
        Bytes chunk = DecodeBase64(text);
        // kMissingBackup decodes to 6 bytes and ends here, below the 16 of a header.
        if (chunk.size() < kHeaderSize) {
            isLoaded = true;
            return;
        }
        auto payload = CheckChunk(chunk);
        if (!payload) {
            isLoaded = true;
            return;
        }
        TakePoolsFrom(*payload);
    } catch (...) {
        // A backup that cannot be used leaves the store empty.
    }
}

}  // namespace com::vettle::larkspurs
