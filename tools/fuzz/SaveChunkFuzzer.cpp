// Fuzzes the save store's loader: a file's bytes (and, by the first byte's choice, a backup) go
// through the same loading as a real start; whatever loads must save and load back unchanged.
//
// First byte: bits 0-1 choose the backup (none, a good one, the input's tail as Base64 text);
// bit 2 repairs the header (magics, length, CRC) so that the payload reaches the JSON reader.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "sdk/core/CRC32.h"
#include "sdk/core/XPlayerPrefsSaveModel.h"

using com::vettle::larkspurs::CRC32;
using com::vettle::larkspurs::XPlayerPrefsSaveModel;

namespace {
const std::string kFile = "xplayerprefs.sav";
const std::string kBackupKey = kFile + XPlayerPrefsSaveModel::BK_SUFFIX;

std::string GoodBackup() {
    XPlayerPrefsSaveModel m;
    m.SetInt("APPSTART_TIMES", 5);
    m.SetString("name", "値");
    return XPlayerPrefsSaveModel::EncodeBase64(XPlayerPrefsSaveModel::BuildChunk(m.SerializePayload()));
}

void PutInt32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(u >> (8 * i));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::logging::SetEcho(false);
    engine::PlayerPrefs::Open("");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::uint8_t mode = data[0];
    std::vector<std::uint8_t> bytes(data + 1, data + size);

    engine::PlayerPrefs::DeleteAll();
    switch (mode & 3) {
        case 1:
            engine::PlayerPrefs::SetString(kBackupKey, GoodBackup());
            break;
        case 2:
            engine::PlayerPrefs::SetString(kBackupKey,
                                           std::string(bytes.begin() + std::ptrdiff_t(bytes.size() / 2), bytes.end()));
            break;
        default:
            break;
    }
    if ((mode & 4) && bytes.size() >= XPlayerPrefsSaveModel::kHeaderSize) {
        std::memcpy(bytes.data(), "SAVEDATA", 8);
        std::size_t n = bytes.size() - XPlayerPrefsSaveModel::kHeaderSize;
        PutInt32(bytes, 12, std::int32_t(n));
        PutInt32(bytes, 8, CRC32::GetCrc32(std::span(bytes.data() + XPlayerPrefsSaveModel::kHeaderSize, n)));
    }

    XPlayerPrefsSaveModel model;
    model.LoadFromBytes(bytes, kFile);

    // Round trip: what loaded is saved and loaded again to the same payload.
    std::string payload = model.SerializePayload();
    XPlayerPrefsSaveModel again;
    again.LoadFromBytes(XPlayerPrefsSaveModel::BuildChunk(payload), kFile);
    again.isLoaded = model.isLoaded;
    if (again.SerializePayload() != payload) std::abort();

    engine::logging::ClearCaptured();
    return 0;
}
