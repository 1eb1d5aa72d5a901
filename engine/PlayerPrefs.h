#pragma once
// The key-value preference store: int, float and string entries, kept in prefs.json in the data
// folder. Changes are written atomically at the end of any frame that changed the store, on
// application pause and on quit (or at once by Save()).
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes when anything changed since the last write. Returns false when nothing was written:
    // the write failed, or the file could not be read at start and is never written over. After
    // a failed write, Due waits a growing number of frames before the next try (the frame's
    // flush); Now always tries. A failure is logged once, and the next success again.
    enum class SaveWhen { Now, Due };
    static bool Save(SaveWhen when = SaveWhen::Now);
    // On: Due hands the store's text to a thread of its own that writes it (one write at a time;
    // what changes meanwhile is written by a later flush), so that a slow disk does not hold the
    // frame up; Now, Open and Close first wait for that write. Its outcome (a failure logged and
    // retried as above) is taken by the next Save. Off (the default, and headless runs): every
    // write is done at once.
    static void SetBackgroundWrites(bool enabled);

    // Engine side: where the store lives. Every valid entry of the file is read; an invalid one
    // is dropped with a warning naming it, and the file as it was is kept as prefs.json.damaged
    // before anything is written. Sections other than int, float and string are kept and written
    // back. A file that is not a JSON object is kept aside as prefs.json.damaged and the store
    // starts empty. A file that exists but cannot be read is left alone: the store starts empty
    // and never writes. Invalid UTF-8 in keys and strings is stored as U+FFFD; SetFloat refuses
    // NaN and infinities.
    // READ_ONLY (a data folder that takes no writes): the file is read as always and never
    // written; Save() returns false.
    enum class Access { ReadWrite, ReadOnly };
    static void Open(const std::string& filePath, Access access = Access::ReadWrite);
    static void Close();  // saves, then forgets the store (tests)
    // The keys of the entries dropped as damaged when the file was opened, for callers that can
    // mend what depended on them.
    static const std::vector<std::string>& DroppedKeys();
    static bool IsDirty();
};

}  // namespace engine
