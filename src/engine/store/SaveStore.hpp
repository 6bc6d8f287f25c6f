#pragma once
// The save store: named files of typed values under string keys, kept in one folder.
//
// Every file has two copies the game can address. The cached copy lives in memory only; writes
// with Location::Cache accumulate there and reach the disk when the file is committed, which
// replaces the stored file with the whole cached copy. The stored copy is the file on disk;
// writes with Location::File change it at once. Reads always come from the stored copy, so a
// value written into the cache is invisible to reads until its file is committed. The cached copy
// starts empty: it is not filled from storage, it only holds what the game put into it.
//
// On disk a file is "<name>.json": {"format": 1, "values": {"Day": {"type": "int", "value": 3}}}.
// The type travels with each value so that reading it as another type is caught, and the format
// number lets a later build keep reading this one. Every replacement of a stored file is
// crash-safe (see AtomicFile). A stored file that is empty, truncated, not JSON, holds a value
// that does not match its type, or comes from a newer format is "damaged": every read from it
// throws SaveError and logs an error naming the file, and it is never overwritten by a key write;
// deleting it (DeleteFile) is the way out.
//
// One process owns the folder. Parsed stored files are kept in memory for speed and refreshed by
// this store's own writes; a change made to the folder behind its back is not noticed.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Vector.hpp"

namespace eng {

// A failed read: a missing file or key read without a default, a value of another type, or a
// damaged file. The message names the file and the key.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Location { Cache, File };

using IntGrid = std::vector<std::vector<int>>;  // [column][row]

// One stored value. The order of the alternatives is part of nothing on disk (types are written
// by name), so it may change freely.
using SaveValue = std::variant<int, bool, float, std::string, Vector3, std::vector<int>, IntGrid>;

using SaveValues = std::map<std::string, SaveValue>;

class SaveStore {
public:
    // The file used when the game names none.
    static inline const std::string kDefaultFile = "SaveFile";
    static constexpr std::string_view kExtension = ".json";

    // The folder is created (with its parents) when missing; a folder that cannot be made is
    // logged, and every later write to it reports failure.
    explicit SaveStore(std::filesystem::path t_Folder);

    const std::filesystem::path& Folder() const { return m_Folder; }
    std::filesystem::path PathOf(const std::string& t_File) const;

    // Writes a value. Returns false (with an error line) for a refused file name, a value that
    // cannot be stored (a float that is not finite), a damaged stored file, or a failed write to
    // disk; the stored file is then unchanged.
    template <class T>
    bool Write(const std::string& t_Key, const T& t_Value, const std::string& t_File = kDefaultFile,
               Location t_Location = Location::File) {
        return WriteValue(t_Key, ToValue(t_Value), t_File, t_Location);
    }
    bool Write(const std::string& t_Key, const char* t_Value, const std::string& t_File = kDefaultFile,
               Location t_Location = Location::File) {
        return WriteValue(t_Key, SaveValue(std::string(t_Value ? t_Value : "")), t_File, t_Location);
    }

    // Writes several keys into the stored file in one replacement of it, whatever their number:
    // all of them or (a refused value, a damaged file, a failed write) none, the file then as it
    // was. For values that are only true together, such as the parts of one time.
    bool WriteAll(const SaveValues& t_Values, const std::string& t_File = kDefaultFile);

    // Reads a key from the stored file. Throws SaveError when the file or the key is missing,
    // when the value has another type, and when the file is damaged.
    template <class T>
    T Read(const std::string& t_Key, const std::string& t_File = kDefaultFile) const {
        const SaveValue* v = FindStored(t_Key, t_File);
        if (!v) throw MissingKey(t_Key, t_File);
        return FromValue<T>(*v, t_Key, t_File);
    }
    // The same, but a missing file or key gives t_Default. A damaged file still throws: damage
    // is not the same as absence. (The file is required here so that Read<std::string>(key, x)
    // always means "x is the file".)
    template <class T>
    T Read(const std::string& t_Key, const T& t_Default, const std::string& t_File) const {
        const SaveValue* v = FindStored(t_Key, t_File);
        if (!v) return t_Default;
        return FromValue<T>(*v, t_Key, t_File);
    }
    // A literal 0 would otherwise turn into a null file name.
    template <class T>
    T Read(const std::string& t_Key, std::nullptr_t) const = delete;

    // Enumerations are stored by their value.
    template <class E>
    bool WriteEnum(const std::string& t_Key, E t_Value, const std::string& t_File = kDefaultFile,
                   Location t_Location = Location::File) {
        static_assert(std::is_enum_v<E>);
        return Write(t_Key, t_Value, t_File, t_Location);
    }
    template <class E>
    E ReadEnum(const std::string& t_Key, const std::string& t_File = kDefaultFile) const {
        static_assert(std::is_enum_v<E>);
        return Read<E>(t_Key, t_File);
    }
    template <class E>
    E ReadEnum(const std::string& t_Key, E t_Default, const std::string& t_File) const {
        static_assert(std::is_enum_v<E>);
        return Read<E>(t_Key, t_Default, t_File);
    }

    // Whether the stored file holds the key. A missing file holds nothing; a damaged file throws
    // SaveError like any read.
    bool KeyExists(const std::string& t_Key, const std::string& t_File = kDefaultFile) const;
    // Whether the file exists on disk (damaged or not) or has a cached copy.
    bool FileExists(const std::string& t_File = kDefaultFile, Location t_Location = Location::File) const;

    // Removes a key from the cached or the stored copy; a key or file that is not there is no
    // error. Returns false when the change could not be made (refused name, damaged stored file,
    // failed write).
    bool DeleteKey(const std::string& t_Key, const std::string& t_File = kDefaultFile,
                   Location t_Location = Location::File);
    // Removes the cached copy or the stored file (a damaged one too). Absent is no error.
    bool DeleteFile(const std::string& t_File = kDefaultFile, Location t_Location = Location::File);

    // Replaces the stored file with the whole cached copy (keys deleted from the cache vanish
    // from storage). Returns false, doing nothing, when the file has no cached copy; false with
    // an error line when the write fails, the old stored file then being intact.
    bool Commit(const std::string& t_File = kDefaultFile);

    // Replaces several stored files as one save point (SaveStoreCommit.cpp). Each file of t_Files
    // becomes its cached copy; a file without a cached copy is deleted when it is in
    // t_DeleteUncached and kept as stored otherwise. Every file the save point leaves in storage
    // (replaced or kept) also receives the entries of t_Stamp, in its cached copy too. After a
    // crash, a kill or a failure at any moment the folder holds the whole old set or the whole
    // new one: the journal, holding every new file whole and the names of the deleted ones, is
    // written in one atomic step (the moment of commit: one flush, one rename, one flush of the
    // folder), and only then are the files written in place and the journal removed; a store
    // opened on the folder later writes again whatever of a journal it finds the files do not
    // hold. Files outside t_Files are never touched. Returns false, with an error line, when
    // the save point could not be made; the old set then stands.
    bool CommitTogether(const std::vector<std::string>& t_Files, const std::vector<std::string>& t_DeleteUncached,
                        const SaveValues& t_Stamp = {});

    // Called after every change this store makes to its folder (a write, a commit, a save point,
    // a deletion), failed ones too, so that a platform whose files live in memory (the browser)
    // can copy the folder to lasting storage. Empty by default: a desktop's files are on disk.
    void SetOnWritten(std::function<void()> t_Hook) { m_OnWritten = std::move(t_Hook); }

    // The journal of a save point in progress, and the suffix of a staged file (which the save points
    // of earlier builds wrote beside the old files), in the folder.
    static constexpr std::string_view kJournalName = "SavePoint.journal";
    // The journal's layout: 2 holds the files themselves; earlier journals (no number) name
    // staged files.
    static constexpr int kJournalFormat = 2;
    static constexpr std::string_view kStagedSuffix = ".staged";

    // The readable name of a value's type, as used on disk and in messages ("int", "int grid").
    static std::string_view TypeName(const SaveValue& t_Value);

private:
    // What the store knows of one stored file.
    struct StoredFile {
        bool exists = false;
        std::string damage;  // empty unless the file could not be used
        SaveValues values;
    };

    template <class T>
    static SaveValue ToValue(const T& t_Value) {
        if constexpr (std::is_enum_v<T>)
            return SaveValue(static_cast<int>(t_Value));
        else
            return SaveValue(t_Value);
    }

    template <class T>
    static T FromValue(const SaveValue& t_Value, const std::string& t_Key, const std::string& t_File) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(FromValue<int>(t_Value, t_Key, t_File));
        } else {
            static_assert(std::is_constructible_v<SaveValue, T>, "not a type the save store keeps");
            if (const T* v = std::get_if<T>(&t_Value)) return *v;
            throw WrongType(t_Key, t_File, t_Value, SaveValue(T{}));
        }
    }

    bool WriteValue(const std::string& t_Key, SaveValue t_Value, const std::string& t_File, Location t_Location);
    // The value in the stored file, or null when the file or key is missing. Throws SaveError for
    // a refused name or a damaged file.
    const SaveValue* FindStored(const std::string& t_Key, const std::string& t_File) const;
    const StoredFile& Stored(const std::string& t_File) const;
    StoredFile Load(const std::string& t_File) const;
    bool Store(const std::string& t_File, const SaveValues& t_Values, const char* t_Operation);
    bool CheckName(const std::string& t_File, const char* t_Operation) const;
    // Finishes a save point a crash interrupted after its journal was written, and removes staged
    // files no journal names (a crash before the commit: the old set stands).
    void RecoverInterruptedCommit();
    // Carries out a journal of staged files (earlier builds). False when it could not finish.
    bool FinishStagedJournal(const std::vector<std::string>& t_Replaced, const std::vector<std::string>& t_Deleted);
    // Writes the files of a journal that holds their contents, where they differ; removes its
    // deleted files. Returns the number of files it had to change, or -1 when one failed.
    int ApplyJournal(const std::vector<std::pair<std::string, std::string>>& t_Files,
                     const std::vector<std::string>& t_Deleted, bool t_Compare);

    std::filesystem::path StagedPathOf(const std::string& t_File) const;

    static SaveError MissingKey(const std::string& t_Key, const std::string& t_File);
    static SaveError WrongType(const std::string& t_Key, const std::string& t_File, const SaveValue& t_Found,
                               const SaveValue& t_Wanted);

    void Written() const {
        if (m_OnWritten) m_OnWritten();
    }

    std::filesystem::path m_Folder;
    std::function<void()> m_OnWritten;
    std::map<std::string, SaveValues> m_Cache;
    mutable std::map<std::string, StoredFile> m_Stored;
};

}  // namespace eng
