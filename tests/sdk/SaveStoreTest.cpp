// The save store: the file's bytes, saving only what changed, keys without case, the backup and
// every way a damaged file loads.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "sdk/ads/GameAdManager.h"
#include "sdk/core/CRC32.h"
#include "sdk/core/XPlayerPrefs.h"
#include "sdk/core/XPlayerPrefsAppListener.h"
#include "tests/sdk/SdkFixture.h"

using namespace com::vettle::larkspurs;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Drives the save store through its static interface against real files in the test's data folder:
// values are set, saved, looked at as bytes and loaded again. A saved chunk is eight magic
// characters, the payload's checksum at offset 8, its length at offset 12 and the JSON payload
// from offset 16. The same bytes go as Base64 into the engine's preferences, where a load turns to
// them when the file exists but cannot be used. The store lives in static state, so a test has to
// call Restart before its reads say anything about what was saved.
const std::string kBackupKey = "xplayerprefs.sav_bkdata";
// The exact payload for one integer, including the order of the pools, the empty ones and the
// absence of spaces. A change in any of these changes the file's bytes and its checksum.
const std::string kExample =
    R"({"strPool":{},"floatPool":{},"intPool":{"APPSTART_TIMES":{"Key":"APPSTART_TIMES","Value":5}},"boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":false})";

// A file that cannot be opened gives an empty result, so callers check the size before they index
// into it.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file but does not create its folder; tests on a new data folder create
// "files" first.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Puts the number together with the lowest byte first: 10 01 00 00 in hex gives 16 + 256 = 272.
// The top byte is widened as unsigned so that shifting it into the sign bit stays well defined.
std::int32_t Int32At(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24));
}

// The inverse of Int32At. The value goes through unsigned before shifting, so -1 is written as
// four FF bytes.
void PutInt32(Bytes& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Taken from zlib directly, so that the store's own checksum code is not tested against itself.
std::int32_t ZlibCrc(const Bytes& b, std::size_t from, std::size_t n) {
    return static_cast<std::int32_t>(crc32(0, b.data() + from, static_cast<uInt>(n)));
}

class SaveStoreTest : public sdktest::SdkTest {
protected:
    std::string SavePath() const { return Path("files/xplayerprefs.sav"); }
    // Loads the store again, as a new start of the game would.
    static void Restart() {
        // Reset drops what is in memory, so Init has to read the file. Without it the checks would
        // see the values just set, saved or not.
        XPlayerPrefs::Reset();
        XPlayerPrefs::Init();
    }
    // A chunk holding only the string "source" = SOURCE.
    static Bytes ChunkWithSource(const std::string& source) {
        // Uses a model of its own, so building a chunk leaves the store under test untouched.
        XPlayerPrefsSaveModel m;
        m.SetString("source", source);
        return XPlayerPrefsSaveModel::BuildChunk(m.SerializePayload());
    }
    // Stores the backup in the form that Save writes, so tests can plant one whose content differs
    // from the file's.
    static void SetBackup(const Bytes& chunk) {
        engine::PlayerPrefs::SetString(kBackupKey, XPlayerPrefsSaveModel::EncodeBase64(chunk));
    }
};

}  // namespace

TEST_F(SaveStoreTest, TheExampleStoreIsWrittenByteForByte) {
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 0) << "a fresh installation reads defaults";
    // Reading a default must not create the folder; only a save does.
    EXPECT_FALSE(std::filesystem::exists(Path("files")));
    XPlayerPrefs::SetInt("APPSTART_TIMES", 5);
    XPlayerPrefs::Save();
    EXPECT_TRUE(engine::logging::Contains("XPlayerPref Data saved."));

    Bytes file = ReadFile(SavePath());
    ASSERT_EQ(file.size(), 16 + kExample.size());
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), "SAVEDATA");
    // The checksum covers the payload alone, not the sixteen header bytes.
    EXPECT_EQ(Int32At(file, 8), ZlibCrc(file, 16, kExample.size()));
    EXPECT_EQ(Int32At(file, 12), std::int32_t(kExample.size()));
    EXPECT_EQ(std::string(file.begin() + 16, file.end()), kExample);
    EXPECT_EQ(engine::PlayerPrefs::GetString(kBackupKey), XPlayerPrefsSaveModel::EncodeBase64(file))
        << "the backup is the file's bytes in Base64";
}

TEST_F(SaveStoreTest, EveryKindKeepsItsValuesAcrossARestart) {
    XPlayerPrefs::SetString("name", "名前 \"quoted\"\n");
    XPlayerPrefs::SetFloat("one", 1.0f);
    XPlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest subnormal and the float furthest below zero, where a text with too few digits
    // would read back as another number.
    XPlayerPrefs::SetFloat("tiny", 1e-45f);
    XPlayerPrefs::SetFloat("huge", -3.4028235e38f);
    XPlayerPrefs::SetBool("ls_ad_remove", true);
    XPlayerPrefs::SetVector2("v", {1, 2});
    XPlayerPrefs::SetVector3("w", {1, 2, 3.5f});
    XPlayerPrefs::Save();
    std::string payload = XPlayerPrefs::saveModel().SerializePayload();
    // Whole floats keep their ".0" in the file, so 1 is written as 1.0.
    EXPECT_NE(payload.find(R"("one":{"Key":"one","Value":1.0})"), std::string::npos) << payload;
    EXPECT_NE(payload.find(R"("v":{"Key":"v","ValueX":1.0,"ValueY":2.0})"), std::string::npos) << payload;

    Restart();
    EXPECT_EQ(XPlayerPrefs::GetString("name"), "名前 \"quoted\"\n");
    EXPECT_EQ(XPlayerPrefs::GetFloat("one"), 1.0f);
    EXPECT_EQ(XPlayerPrefs::GetFloat("tenth"), 0.1f) << "floats read back exactly";
    EXPECT_EQ(XPlayerPrefs::GetFloat("tiny"), 1e-45f);
    EXPECT_EQ(XPlayerPrefs::GetFloat("huge"), -3.4028235e38f);
    EXPECT_TRUE(XPlayerPrefs::saveModel().GetBool("ls_ad_remove", false));
    EXPECT_EQ(XPlayerPrefs::GetVector2("v"), (engine::Vec2{1, 2}));
    EXPECT_EQ(XPlayerPrefs::GetVector3("w"), (engine::Vec3{1, 2, 3.5f}));
    // The key "w" was set as a three-part vector, so asking for a two-part one must give the
    // default passed in, not the first two parts.
    EXPECT_EQ(XPlayerPrefs::GetVector2("w", {9, 9}), (engine::Vec2{9, 9})) << "the vector kinds are separate maps";
    EXPECT_TRUE(XPlayerPrefs::HasKey("W"));
    EXPECT_FALSE(XPlayerPrefs::HasKey("missing"));
}

// For integers the first spelling stays both as the member name and in the record's Key. A vector
// keeps the first spelling as the member name while its Key takes the latest.
TEST_F(SaveStoreTest, KeysIgnoreLetterCaseAndKeepTheirFirstSpelling) {
    XPlayerPrefs::SetInt("Count", 1);
    XPlayerPrefs::SetInt("COUNT", 2);
    XPlayerPrefs::SetVector2("Pos", {1, 1});
    XPlayerPrefs::SetVector2("POS", {2, 2});
    XPlayerPrefs::SetString("Straße", "x");
    XPlayerPrefs::SetString("STRASSE", "y");  // a different key: no full case folding
    EXPECT_EQ(XPlayerPrefs::GetInt("count"), 2);
    EXPECT_EQ(XPlayerPrefs::GetString("straße"), "x");
    XPlayerPrefs::SetString("ÉCOLE", "e");
    EXPECT_EQ(XPlayerPrefs::GetString("école"), "e") << "accented letters too";
    std::string payload = XPlayerPrefs::saveModel().SerializePayload();
    EXPECT_NE(payload.find(R"("intPool":{"Count":{"Key":"Count","Value":2}})"), std::string::npos) << payload;
    EXPECT_NE(payload.find(R"("vector2Pool":{"Pos":{"Key":"POS","ValueX":2.0,"ValueY":2.0}})"), std::string::npos)
        << "a vector record takes the latest key text: " << payload;
    XPlayerPrefs::Save();
    Restart();
    // The match without case has to hold for a map filled by loading as well, not only for one
    // filled by setting.
    EXPECT_EQ(XPlayerPrefs::GetInt("cOuNt"), 2) << "also after a load";
}

TEST_F(SaveStoreTest, UnchangedContentIsNotWrittenAgain) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 5);
    XPlayerPrefs::Save();
    // Removing the file behind the store's back makes a write visible: the file is there again
    // only if Save wrote it.
    std::filesystem::remove(SavePath());
    engine::logging::ClearCaptured();

    XPlayerPrefs::Save();
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing changed: nothing written";
    // Nothing was set, so Save stops early without its log line. Further down, setting the same
    // value gets as far as the checksum comparison, which logs the line but still leaves the file
    // unwritten.
    EXPECT_FALSE(engine::logging::Contains("XPlayerPref Data saved."));

    XPlayerPrefs::SetInt("APPSTART_TIMES", 5);
    XPlayerPrefs::Save();
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "the same value again: same checksum, nothing written";
    EXPECT_TRUE(engine::logging::Contains("XPlayerPref Data saved."));

    engine::PlayerPrefs::DeleteAll();  // the game's "erase everything" takes the backup with it
    // The value is the same again, but setting it is needed: a Save with nothing set stops early,
    // as shown above, and would not notice the lost backup.
    XPlayerPrefs::SetInt("APPSTART_TIMES", 5);
    XPlayerPrefs::Save();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kBackupKey)) << "a lost backup is written again";
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveStoreTest, DeletedKeysLeaveTheFileOnTheNextSave) {
    XPlayerPrefs::SetInt("keep", 1);
    XPlayerPrefs::SetInt("drop", 2);
    // The same key now sits in two pools, so DeleteKey must clear both before HasKey turns false.
    XPlayerPrefs::SetFloat("drop", 2.5f);
    XPlayerPrefs::Save();
    XPlayerPrefs::DeleteKey("DROP");
    EXPECT_FALSE(XPlayerPrefs::HasKey("drop"));
    // The deletion was only in memory, so loading brings the key back from the file.
    Restart();
    EXPECT_TRUE(XPlayerPrefs::HasKey("drop")) << "DeleteKey alone does not save";
    XPlayerPrefs::DeleteKey("drop");
    XPlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(XPlayerPrefs::HasKey("drop"));
    EXPECT_EQ(XPlayerPrefs::GetInt("keep"), 1);

    XPlayerPrefs::DeleteAll();
    // Read without a call to Save in between, since DeleteAll has to write by itself.
    Bytes file = ReadFile(SavePath());
    EXPECT_EQ(
        std::string(file.begin() + 16, file.end()),
        R"({"strPool":{},"floatPool":{},"intPool":{},"boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":false})")
        << "DeleteAll writes the empty store at once";
}

// Every kind of damage loads the backup when it is good and an empty store otherwise.
TEST_F(SaveStoreTest, ADamagedFileLoadsTheBackupOrNothing) {
    // The file and the backup hold different texts under the same key, so the value read
    // afterwards tells which of the two was loaded.
    const Bytes good = ChunkWithSource("file");
    const Bytes backup = ChunkWithSource("backup");
    const std::size_t payloadEnd = good.size();
    auto flip = [&](std::size_t at, std::uint8_t mask) {
        Bytes b = good;
        b[at] ^= mask;
        return b;
    };
    // Changes only the four length bytes. The payload and its checksum stay right, so it is the
    // length that has to be refused.
    auto withLength = [&](std::int32_t n) {
        Bytes b = good;
        PutInt32(b, 12, n);
        return b;
    };
    auto invalidUtf8 = [&] {
        // A byte that is never UTF-8 inside the payload, with a checksum that matches it.
        Bytes b = good;
        auto at = std::string(b.begin(), b.end()).find("file");
        b[at] = 0xFF;
        // With the checksum made to fit again, the damage gets past that check and has to be
        // caught when the text is decoded.
        PutInt32(b, 8, ZlibCrc(b, 16, b.size() - 16));
        return b;
    };
    auto ChunkPayload = [](const Bytes& chunk) { return std::string(chunk.begin() + 16, chunk.end()); };
    // A proper header and valid JSON, but intPool is an array where the store expects an object.
    auto notAStore = [&] {
        std::string text = R"({"intPool":[1,2]})";
        return XPlayerPrefsSaveModel::BuildChunk(text);
    };
    struct Case {
        std::string what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // The cuts from 0 to 20 bytes end inside each header field in turn: an empty file, part of the
    // magic, of the checksum and of the length, then a whole header followed by up to 4 payload
    // bytes.
    for (std::size_t n = 0; n <= 20; ++n)
        cases.push_back(
            {"cut to " + std::to_string(n) + " bytes", Bytes(good.begin(), good.begin() + std::ptrdiff_t(n))});
    cases.push_back(
        {"cut at the payload's last byte", Bytes(good.begin(), good.begin() + std::ptrdiff_t(payloadEnd - 1))});
    cases.push_back({"a bit flipped in the first magic", flip(0, 0x01)});
    cases.push_back({"a bit flipped in the second magic", flip(5, 0x10)});
    cases.push_back({"a bit flipped in the checksum", flip(9, 0x04)});
    cases.push_back({"a bit flipped in the length", flip(12, 0x01)});
    // Offset 15 is the highest byte of the length, so its top bit makes the number negative.
    cases.push_back({"the length's sign bit set", flip(15, 0x80)});
    cases.push_back({"a bit flipped in the payload", flip(30, 0x02)});
    cases.push_back({"a wrong second magic", [&] {
                         Bytes b = good;
                         std::memcpy(b.data() + 4, "DATB", 4);
                         return b;
                     }()});
    cases.push_back({"a negative length", withLength(-1)});
    // The length given is that of the whole chunk, 16 more than the payload that follows the
    // header.
    cases.push_back({"a length longer than the file", withLength(std::int32_t(good.size()))});
    // Adding the header size to this length does not fit in 32 signed bits, so a bounds check done
    // that way would wrap around.
    cases.push_back({"the largest length", withLength(0x7FFFFFFF)});
    cases.push_back({"invalid UTF-8 in the payload", invalidUtf8()});
    cases.push_back({"a payload that is not a store", notAStore()});
    // The checksum and length cover the added bytes too, so only the JSON reader's rule that
    // nothing may follow the value can refuse this one. The NUL is added through its own string
    // because it would end a plain literal.
    cases.push_back({"a store, a NUL byte and garbage, with a matching checksum",
                     XPlayerPrefsSaveModel::BuildChunk(ChunkPayload(good) + std::string(1, '\0') + "garbage")});

    for (bool withBackup : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + (withBackup ? ", backup present" : ", no backup"));
            // Removes the backup left by the row before; without this the rows meant to have none
            // could still find one.
            engine::PlayerPrefs::DeleteAll();
            if (withBackup) SetBackup(backup);
            std::filesystem::create_directories(Path("files"));
            WriteFile(SavePath(), c.bytes);
            ASSERT_NO_THROW(Restart());
            EXPECT_EQ(XPlayerPrefs::GetString("source"), withBackup ? "backup" : "");
            EXPECT_EQ(XPlayerPrefs::HasKey("source"), withBackup);
            // The flag is set even when neither the file nor a backup gave any data. It stays
            // false only in the case tested further down, where no file exists.
            EXPECT_TRUE(XPlayerPrefs::saveModel().isLoaded);
        }
    }

    // With nothing to fall back on, the next save writes the file and the backup again.
    XPlayerPrefs::SetString("source", "new");
    // The store is still in the state of the last row, a damaged file and no backup, so this Save
    // has to replace both.
    XPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(XPlayerPrefs::GetString("source"), "new");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kBackupKey));
}

TEST_F(SaveStoreTest, TheBackupIsReadOnlyWhenTheFileExists) {
    SetBackup(ChunkWithSource("backup"));
    Restart();
    // A missing file counts as a new installation, so the planted backup must not bring old values
    // back.
    EXPECT_FALSE(XPlayerPrefs::HasKey("source")) << "no file: a new store, whatever the backup holds";
    EXPECT_FALSE(XPlayerPrefs::saveModel().isLoaded);

    std::filesystem::create_directories(Path("files"));
    WriteFile(SavePath(), ChunkWithSource("file"));
    Restart();
    EXPECT_EQ(XPlayerPrefs::GetString("source"), "file") << "a good file wins over its backup";
}

TEST_F(SaveStoreTest, AnInterruptedWriteNeverCostsTheBackup) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 1);
    XPlayerPrefs::Save();
    XPlayerPrefs::SetInt("APPSTART_TIMES", 2);
    XPlayerPrefs::Save();
    Bytes complete = ReadFile(SavePath());

    // What a write cut short would leave: the new chunk's first part.
    for (std::size_t n : {std::size_t(0), std::size_t(7), std::size_t(16), complete.size() / 2, complete.size() - 1}) {
        // The cuts leave nothing, part of the magic, the bare header, half the chunk and all but
        // its last byte. The backup still holds the second save each time, so 2 is expected; 1
        // would mean that an older state came back.
        WriteFile(SavePath(), Bytes(complete.begin(), complete.begin() + std::ptrdiff_t(n)));
        Restart();
        EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 2) << "cut at " << n;
    }
}

TEST_F(SaveStoreTest, AFailedWriteIsRetriedAndNotReportedAsSaved) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 1);
    XPlayerPrefs::Save();
    XPlayerPrefs::SetInt("APPSTART_TIMES", 2);
    // A folder where the file should go makes the write fail.
    std::filesystem::remove(SavePath());
    // The path now exists as a folder, so opening it for writing fails on each try until it is
    // removed.
    std::filesystem::create_directories(SavePath());
    engine::logging::ClearCaptured();
    for (int i = 0; i < 4; ++i) XPlayerPrefs::Save();
    int failures = 0;
    // Adds 1 for each captured line with the failure text, so four failed tries must still give a
    // total of 1.
    for (auto& line : engine::logging::Captured()) failures += line.text.find("[XPlayerPrefs]save failed") != std::string::npos;
    EXPECT_EQ(failures, 1) << "a failure that lasts is said once";
    EXPECT_FALSE(engine::logging::Contains("XPlayerPref Data saved."));
    // The changed flag has to survive the failure, because the later Save follows without another
    // Set and would otherwise stop early.
    EXPECT_TRUE(XPlayerPrefs::saveModel().isChanged) << "still to be saved";
    EXPECT_FALSE(XPlayerPrefs::saveModel().inFSWrite);

    std::filesystem::remove(SavePath());
    XPlayerPrefs::Save();
    EXPECT_TRUE(engine::logging::Contains("XPlayerPref Data saved."));
    // The 4 is the number of failed calls in the loop above.
    EXPECT_TRUE(engine::logging::Contains("[XPlayerPrefs]saved again after 4 failed tries"));
    Restart();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 2) << "the same content, written on the next try";
}

TEST_F(SaveStoreTest, AnAdRemovalIsSavedEvenWhileThePreferenceStoreCannotBeWritten) {
    // prefs.json is a folder: the preference store is unreadable and takes no backup.
    XPlayerPrefs::Init();
    // The store is loaded while the preferences still work. They are then closed so that reopening
    // meets the folder in place of their file.
    engine::PlayerPrefs::Close();
    std::filesystem::create_directories(Path("prefs.json"));
    engine::PlayerPrefs::Open(Path("prefs.json"));
    engine::logging::ClearCaptured();
    GameAdManager::Instance()->SetAdRemove(true);
    XPlayerPrefs::SetInt("APPSTART_TIMES", 2);
    XPlayerPrefs::Save();
    int reported = 0;
    for (const auto& line : engine::logging::Captured())
        if (line.text.find("cannot write the backup") != std::string::npos) ++reported;
    EXPECT_EQ(reported, 1) << "the failed backup is logged once";
    // A backup that cannot be written must not count as a failed save, since the file itself was
    // written.
    EXPECT_FALSE(engine::logging::Contains("[XPlayerPrefs]save failed"));

    Restart();
    // With no backup to turn to, the removal can only have come from the save file.
    EXPECT_TRUE(GameAdManager::Instance()->IsAdRemoved()) << "the removal bought meanwhile is kept";
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 2);
    // Switches the removal off again so that it does not stay set in the ad manager.
    GameAdManager::Instance()->SetAdRemove(false);
}

TEST_F(SaveStoreTest, FocusLostWhilePausedSaves) {
    XPlayerPrefs::Init();
    auto* listener = XPlayerPrefsAppListener::Instance();
    EXPECT_EQ(listener->gameObject()->name(), "[Singleton]XPlayerPrefsAppListener");
    Frames(1);
    XPlayerPrefs::SetInt("APPSTART_TIMES", 3);

    engine::Engine::SetApplicationFocus(false);  // a system dialog, not a pause
    // Losing the focus without a pause saves nothing; the changed value is still only in memory.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(engine::logging::Contains("[XPlayerPrefsAppListener]OnApplicationFocus isPause:False isFocus:False"));
    engine::Engine::SetApplicationFocus(true);

    engine::Engine::SetApplicationPause(true);
    EXPECT_TRUE(engine::logging::Contains("[XPlayerPrefsAppListener]OnApplicationPause isPause:True isFocus:True"));
    // The file is looked for only after the pause and the loss of focus together, so the test does
    // not settle whether a pause alone would save.
    engine::Engine::SetApplicationFocus(false);
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "going to the background saves";
}

TEST_F(SaveStoreTest, ChecksumsAreZlibsCrc32ReadAsSigned) {
    // CBF43926 is the well-known CRC-32 check value for these nine digits. Its top bit is set, so
    // as a signed number it is negative.
    EXPECT_EQ(CRC32::GetCrc32(std::string_view("123456789")), static_cast<std::int32_t>(0xCBF43926u));
    EXPECT_EQ(CRC32::GetCrc32(std::string_view("")), 0);

    // Streamed in blocks, the result is the same as at once, and the bytes are copied.
    std::string big(3 * CRC32::kBufferSize + 17, '\0');
    // The size is three full buffers and 17 bytes, so the last read is a short one. The changing
    // bytes make a lost or swapped piece show in the checksum.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
    std::istringstream in(big);
    std::ostringstream copy;
    CRC32 crc;
    EXPECT_EQ(crc.GetCrc32AndCopy(in, &copy), CRC32::GetCrc32(big));
    EXPECT_EQ(crc.TotalBytesRead(), std::int64_t(big.size()));
    EXPECT_EQ(copy.str(), big);

    std::stringstream stream(big);
    CrcCalculatorStream limited(stream, 100);
    std::vector<std::uint8_t> buffer(big.size());
    EXPECT_EQ(limited.Read(buffer.data(), buffer.size()), 100u) << "reads stop at the given length";
    // The stream behind still has data, so the 0 comes from the limit of 100 and not from the end
    // of the input.
    EXPECT_EQ(limited.Read(buffer.data(), buffer.size()), 0u);
    // Only the bytes handed out count towards the checksum, not what lies beyond the limit.
    EXPECT_EQ(limited.Crc(), CRC32::GetCrc32(std::string_view(big).substr(0, 100)));
}

TEST_F(SaveStoreTest, BackupTextIsStrictBase64) {
    Bytes bytes{0, 1, 2, 250, 251, 252, 253};
    // Seven bytes leave one over after two groups of three, hence the two padding signs. The
    // values are picked so that both + and / of the standard alphabet appear.
    EXPECT_EQ(XPlayerPrefsSaveModel::EncodeBase64(bytes), "AAEC+vv8/Q==");
    EXPECT_EQ(XPlayerPrefsSaveModel::DecodeBase64("AAEC+vv8/Q=="), bytes);
    EXPECT_EQ(XPlayerPrefsSaveModel::DecodeBase64("JTdCJTdE").size(), 6u);
    // In order: a length that is not a multiple of four, data after a padding sign, three padding
    // signs, a character outside the alphabet, and more data after a padded group.
    for (const char* bad : {"AAE", "AA=A", "A===", "AAEC*vv8", "AAEC+vv8/Q==AAAA"})
        EXPECT_THROW(XPlayerPrefsSaveModel::DecodeBase64(bad), std::invalid_argument) << bad;
}

// A folder at the path counts as an existing file that cannot be read, so the backup is used,
// unlike when nothing is there at all.
TEST_F(SaveStoreTest, AFolderWhereTheSaveFileShouldBeLoadsTheBackup) {
    SetBackup(ChunkWithSource("backup"));
    std::filesystem::create_directories(SavePath());
    Restart();
    EXPECT_EQ(XPlayerPrefs::GetString("source"), "backup");
    EXPECT_TRUE(engine::logging::Contains("cannot read"));
}
