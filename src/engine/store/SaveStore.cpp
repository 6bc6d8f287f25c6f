/*
 * Reads and writes named files of typed values. Two maps are its state: m_Stored holds what is
 * known of the files on disk, m_Cache what the game has gathered but not committed. Reads go
 * through FindStored to Stored, which parses a file on first use. Writing or deleting a stored key
 * copies the known values, changes the copy and passes it to Store, which replaces the file and
 * updates m_Stored only on success. Commit hands Store the cached copy instead. File names pass
 * CheckName before they reach a path or a map.
 */
#include "engine/store/SaveStore.hpp"

#include <cmath>
#include <system_error>

#include "engine/base/Log.hpp"
#include "engine/store/AtomicFile.hpp"
#include "engine/store/SaveFormat.hpp"

namespace eng {

namespace {

std::string Quote(const std::string& t_Text) { return "\"" + t_Text + "\""; }

// "an int", "a float".
std::string WithArticle(std::string_view t_Type) {
    // Testing for 'i' is enough because it is the only vowel a name in TypeName starts with.
    // front() needs a text that is not empty, which holds for those names.
    return (t_Type.front() == 'i' ? "an " : "a ") + std::string(t_Type);
}

// A value the JSON form cannot carry back exactly (NaN, infinity) is refused at the door rather
// than turned into a file that later reads as damaged.
bool IsStorable(const SaveValue& t_Value) {
    if (const float* f = std::get_if<float>(&t_Value)) return std::isfinite(*f);
    if (const Vector3* v = std::get_if<Vector3>(&t_Value))
        return std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z);
    // The remaining alternatives hold only integers, booleans or text, so there is no float left
    // to test.
    return true;
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path t_Folder) : m_Folder(std::move(t_Folder)) {
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    if (ec) Log::Error("[SaveStore] Cannot create the save folder " + m_Folder.string() + ": " + ec.message());
    // This has to run before the first read: Stored keeps what it parses, so values taken from a
    // half-finished save point would stay in memory after the files were put right.
    RecoverInterruptedCommit();
}

std::filesystem::path SaveStore::PathOf(const std::string& t_File) const {
    // The extension is appended to the text, so "Slot.1" becomes "Slot.1.json"; replace_extension
    // would give "Slot.json". The name is not checked here, that is up to the caller.
    return m_Folder / (t_File + std::string(kExtension));
}

std::string_view SaveStore::TypeName(const SaveValue& t_Value) {
    // The order must follow the alternatives of SaveValue, since index() picks the name: an
    // IntGrid has index 6 and gets "int grid". The assertion catches a missing name but not two
    // that are swapped, so change both lists together.
    static constexpr std::string_view kNames[] = {"int", "bool", "float", "string", "vector3", "int array", "int grid"};
    static_assert(std::size(kNames) == std::variant_size_v<SaveValue>);
    return kNames[t_Value.index()];
}

// The two dots are refused anywhere in a name, so "a..b" fails as well. The refusal is logged
// here, which is why callers just return false.
bool SaveStore::CheckName(const std::string& t_File, const char* t_Operation) const {
    // File names come from game code, but they become paths: nothing may lead out of the folder.
    const bool bad = t_File.empty() || t_File.find('/') != std::string::npos ||
                     t_File.find('\\') != std::string::npos || t_File.find("..") != std::string::npos ||
                     t_File.find('\0') != std::string::npos;
    if (bad) Log::Error(std::string("[SaveStore:") + t_Operation + "] Refused the file name " + Quote(t_File));
    return !bad;
}

// Only builds the exception; the Read template throws it. It serves for a missing file too,
// because FindStored returns null in both cases.
SaveError SaveStore::MissingKey(const std::string& t_Key, const std::string& t_File) {
    return SaveError("[SaveStore:Read] Key " + Quote(t_Key) + " was not found in file " + Quote(t_File));
}

// t_Wanted is a sample made only for its type, its value is not used. Reading an int as a float
// gives "holds an int, not a float".
SaveError SaveStore::WrongType(const std::string& t_Key, const std::string& t_File, const SaveValue& t_Found,
                               const SaveValue& t_Wanted) {
    return SaveError("[SaveStore:Read] Key " + Quote(t_Key) + " in file " + Quote(t_File) + " holds " +
                     WithArticle(TypeName(t_Found)) + ", not " + WithArticle(TypeName(t_Wanted)));
}

SaveStore::StoredFile SaveStore::Load(const std::string& t_File) const {
    StoredFile file;
    const std::filesystem::path path = PathOf(t_File);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return file;
    file.exists = true;
    std::string text;
    std::string error;
    if (!AtomicFile::Read(path, text, error)) {
        file.damage = "cannot be read (" + error + ")";
    } else if (SaveFormat::Decode(text, file.values, error) != SaveFormat::Result::Ok) {
        // damage is also the flag that the file is unusable, so a failed Decode must leave a text
        // in error. A newer format lands here too. The methods below test damage before they look
        // at values.
        file.damage = error;
    }
    if (!file.damage.empty())
        Log::Error("[SaveStore] File " + Quote(t_File) + " (" + path.string() + ") " + file.damage);
    return file;
}

const SaveStore::StoredFile& SaveStore::Stored(const std::string& t_File) const {
    auto it = m_Stored.find(t_File);
    // A missing file gets an entry as well, so asking for it again does not go back to the disk.
    // References into a std::map survive later insertions, so the result stays valid while other
    // files are loaded.
    if (it == m_Stored.end()) it = m_Stored.emplace(t_File, Load(t_File)).first;
    return it->second;
}

const SaveValue* SaveStore::FindStored(const std::string& t_Key, const std::string& t_File) const {
    if (!CheckName(t_File, "Read")) throw SaveError("[SaveStore:Read] Refused the file name " + Quote(t_File));
    const StoredFile& file = Stored(t_File);
    // Tested before absence, so that a default passed to Read cannot hide a damaged file. The
    // pointer returned further down leads into m_Stored and holds only until that file's entry is
    // replaced or erased.
    if (!file.damage.empty())
        throw SaveError("[SaveStore:Read] Cannot read key " + Quote(t_Key) + ": file " + Quote(t_File) + " " +
                        file.damage);
    if (!file.exists) return nullptr;
    const auto it = file.values.find(t_Key);
    return it == file.values.end() ? nullptr : &it->second;
}

bool SaveStore::Store(const std::string& t_File, const SaveValues& t_Values, const char* t_Operation) {
    std::string error;
    const bool written = AtomicFile::Write(PathOf(t_File), SaveFormat::Encode(t_Values), error);
    Written();
    if (!written) {
        Log::Error(std::string("[SaveStore:") + t_Operation + "] Could not save file " + Quote(t_File) + ": " + error +
                   "; the stored file is unchanged");
        return false;
    }
    // Done only after a successful write, so m_Stored keeps matching the disk. The empty damage
    // text also makes a formerly damaged file usable again.
    m_Stored[t_File] = StoredFile{true, {}, t_Values};
    return true;
}

bool SaveStore::WriteValue(const std::string& t_Key, SaveValue t_Value, const std::string& t_File,
                           Location t_Location) {
    if (!CheckName(t_File, "Write")) return false;
    // Tested for both locations, so a value that could not be stored is refused when it is put
    // into the cache and not first at Commit.
    if (!IsStorable(t_Value)) {
        Log::Error("[SaveStore:Write] Refused a value that is not a finite number for key " + Quote(t_Key) +
                   " in file " + Quote(t_File));
        return false;
    }
    if (t_Location == Location::Cache) {
        // The first write creates the cached copy. The stored file is not looked at, so this works
        // even while that file is damaged.
        m_Cache[t_File][t_Key] = std::move(t_Value);
        return true;
    }
    const StoredFile& stored = Stored(t_File);
    if (!stored.damage.empty()) {
        Log::Error("[SaveStore:Write] Did not write key " + Quote(t_Key) + ": file " + Quote(t_File) + " " +
                   stored.damage + "; delete it to start it afresh");
        return false;
    }
    // The change is made on a copy: if the write fails, m_Stored still shows what is on disk.
    SaveValues values = stored.values;
    values[t_Key] = std::move(t_Value);
    return Store(t_File, values, "Write");
}

bool SaveStore::WriteAll(const SaveValues& t_Values, const std::string& t_File) {
    if (!CheckName(t_File, "Write")) return false;
    // All values are tested before anything is changed, so one infinity among three keys leaves
    // the other two unwritten as well.
    for (const auto& [key, value] : t_Values) {
        if (IsStorable(value)) continue;
        Log::Error("[SaveStore:Write] Refused a value that is not a finite number for key " + Quote(key) + " in file " +
                   Quote(t_File) + "; none of the keys written with it were written");
        return false;
    }
    const StoredFile& stored = Stored(t_File);
    if (!stored.damage.empty()) {
        Log::Error("[SaveStore:Write] Did not write " + std::to_string(t_Values.size()) + " keys: file " +
                   Quote(t_File) + " " + stored.damage + "; delete it to start it afresh");
        return false;
    }
    SaveValues values = stored.values;
    // Keys already stored and not named in t_Values are kept. An empty t_Values still writes the
    // file, creating it if it is missing.
    for (const auto& [key, value] : t_Values) values[key] = value;
    return Store(t_File, values, "Write");
}

bool SaveStore::KeyExists(const std::string& t_Key, const std::string& t_File) const {
    // The type of the value plays no part. A refused file name throws here, whereas FileExists
    // returns false for it.
    return FindStored(t_Key, t_File) != nullptr;
}

bool SaveStore::FileExists(const std::string& t_File, Location t_Location) const {
    if (!CheckName(t_File, "FileExists")) return false;
    if (t_Location == Location::Cache) return m_Cache.count(t_File) != 0;
    std::error_code ec;
    // The disk is asked directly and nothing is parsed, so m_Stored is neither used nor filled.
    return std::filesystem::exists(PathOf(t_File), ec);
}

bool SaveStore::DeleteKey(const std::string& t_Key, const std::string& t_File, Location t_Location) {
    if (!CheckName(t_File, "DeleteKey")) return false;
    if (t_Location == Location::Cache) {
        // find is used because [] would create an empty cached copy, and a later Commit would then
        // replace the stored file with nothing. A copy whose last key is erased here does remain,
        // and can be committed as an empty file.
        const auto it = m_Cache.find(t_File);
        if (it != m_Cache.end()) it->second.erase(t_Key);
        return true;
    }
    const StoredFile& stored = Stored(t_File);
    if (!stored.damage.empty()) {
        Log::Error("[SaveStore:DeleteKey] Did not delete key " + Quote(t_Key) + ": file " + Quote(t_File) + " " +
                   stored.damage);
        return false;
    }
    // Nothing to remove, so the file is not rewritten and the hook is not called.
    if (!stored.exists || stored.values.count(t_Key) == 0) return true;
    SaveValues values = stored.values;
    values.erase(t_Key);
    return Store(t_File, values, "DeleteKey");
}

bool SaveStore::DeleteFile(const std::string& t_File, Location t_Location) {
    if (!CheckName(t_File, "DeleteFile")) return false;
    if (t_Location == Location::Cache) {
        m_Cache.erase(t_File);
        return true;
    }
    std::error_code ec;
    // An absent file does not set ec, so it counts as success.
    std::filesystem::remove(PathOf(t_File), ec);
    Written();
    if (ec) {
        Log::Error("[SaveStore:DeleteFile] Could not delete file " + Quote(t_File) + ": " + ec.message());
        m_Stored.erase(t_File);  // look at the disk again next time
        return false;
    }
    // Remembers that the file is gone and drops any damage, so key writes work again. A cached
    // copy is left alone, and committing it brings the file back.
    m_Stored[t_File] = StoredFile{};
    return true;
}

bool SaveStore::Commit(const std::string& t_File) {
    if (!CheckName(t_File, "Commit")) return false;
    const auto it = m_Cache.find(t_File);
    if (it == m_Cache.end()) return false;
    // With Day 3 in the cache and Day 2 and Gold 5 in storage, only Day 3 remains stored. The
    // cached copy is kept, so later cache writes add to it and the next Commit writes all of it
    // again.
    return Store(t_File, it->second, "Commit");
}

}  // namespace eng
