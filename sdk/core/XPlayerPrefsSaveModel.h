#pragma once
// The save store's in-memory model and its file codec.
//
// The file is one save chunk, integers little-endian:
//   0   4  "SAVE"
//   4   4  "DATA"
//   8   4  CRC-32 of the payload (signed)
//   12  4  payload length N (signed)
//   16  N  the model as compact JSON, UTF-8 without byte-order mark, members in the order
//          strPool, floatPool, intPool, boolPool, vector2Pool, vector3Pool, IsLoaded
// Each save first stores the chunk's Base64 text in the engine's preference store under the file
// name + "_bkdata" and writes that store out; loading falls back to it when the file is damaged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "sdk/core/CaseInsensitiveMap.h"
#include "sdk/core/XPlayerPrefsRecords.h"

namespace com::vettle::larkspurs {

class XPlayerPrefsSaveModel {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr const char* BK_SUFFIX = "_bkdata";
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::int32_t kNoCrc = -255;
    // What the preference store yields when it has no backup: "{}" percent-encoded, in Base64:
    // six bytes, too short to be a chunk.
    static constexpr const char* kMissingBackup = "JTdCJTdE";

    CaseInsensitiveMap<UString> strPool;
    CaseInsensitiveMap<UFloat> floatPool;
    CaseInsensitiveMap<UInteger> intPool;
    CaseInsensitiveMap<UBoolean> boolPool;
    CaseInsensitiveMap<UVector2> vector2Pool;
    CaseInsensitiveMap<UVector3> vector3Pool;

    bool isLoaded = false;   // a load had to fall back to the backup, or failed
    bool isChanged = false;  // the content changed since the last save
    std::string savePath, saveName;
    std::int32_t lastCrc = kNoCrc;  // checksum of the payload last written
    bool inFSWrite = false;
    bool backupFailureLogged = false;  // logged once until a backup is written again
    int failedSaves = 0;  // tries failed in a row; the first is logged, and the next success
    Bytes chunkdata;

    bool IsLoaded() const { return isLoaded; }

    static auto JsonMembers() {
        using M = XPlayerPrefsSaveModel;
        return std::make_tuple(JsonField("strPool", &M::strPool), JsonField("floatPool", &M::floatPool),
                               JsonField("intPool", &M::intPool), JsonField("boolPool", &M::boolPool),
                               JsonField("vector2Pool", &M::vector2Pool), JsonField("vector3Pool", &M::vector3Pool),
                               JsonProperty("IsLoaded", &M::IsLoaded));
    }

    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetBool(const std::string& key, bool value);
    void SetString(const std::string& key, const std::string& value);
    void SetVector2(const std::string& key, engine::Vec2 value);
    void SetVector3(const std::string& key, engine::Vec3 value);
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    engine::Vec2 GetVector2(const std::string& key, engine::Vec2 defaultValue) const;
    engine::Vec3 GetVector3(const std::string& key, engine::Vec3 defaultValue) const;
    // Looked up in the order bool, string, int, float, 2-vector, 3-vector.
    bool HasKey(const std::string& key) const;
    void RemoveKey(const std::string& key);
    void DeleteAll();

    // Writes the model to PATH/FILE_NAME when it changed, backup first. ON_COMPLETE runs after
    // a write, and when the content turned out unchanged; not after a failure, which is logged
    // and leaves the model marked changed for the next save.
    void Save(const std::string& path, const std::string& fileName, const std::function<void()>& onComplete);
    // Loads PATH/FILE_NAME; a damaged or unreadable file falls back to the backup. No file: the
    // store starts empty.
    void LoadFromData(const std::string& path, const std::string& fileName);
    void LoadFromBackup(const std::string& path, const std::string& fileName);
    // The loading of a file's bytes (what LoadFromData does once it has read them).
    void LoadFromBytes(const Bytes& bytes, const std::string& fileName);

    std::string SerializePayload() const;
    static Bytes BuildChunk(std::string_view payload);
    // The payload of a chunk whose magics, length and CRC hold; empty otherwise, with the reason.
    static std::optional<std::string_view> CheckChunk(const Bytes& chunk, std::string* reason = nullptr);

    static std::string EncodeBase64(const Bytes& bytes);
    // Throws std::invalid_argument when TEXT is not Base64.
    static Bytes DecodeBase64(const std::string& text);

private:
    // Parses PAYLOAD and takes its six maps; throws JsonException when it is no model.
    void TakePoolsFrom(std::string_view payload);
};

}  // namespace com::vettle::larkspurs
