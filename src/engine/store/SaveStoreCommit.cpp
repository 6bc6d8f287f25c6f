// The save store's save points: several files replaced as one (see CommitTogether in
// SaveStore.hpp). The steps, each of which a crash may interrupt:
//   1. the journal "SavePoint.journal", holding the text of every new file and the names of the
//      deleted ones, is written atomically: from this moment on the new set is the stored one;
//   2. the files are written in place and the deleted ones removed, without flushing;
//   3. the journal is removed.
// A crash before step 1 ends leaves the old files untouched. A crash after it leaves the journal,
// and a store opened on the folder writes again every file that does not hold the journal's text.
// One flush of a file and one of the folder per save point, however many files it holds.
//
// Earlier builds staged each new file as "<name>.json.staged" and wrote a journal naming them; a
// start still finishes such a journal and drops staged files without one.

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Log.hpp"
#include "engine/store/AtomicFile.hpp"
#include "engine/store/SaveFormat.hpp"
#include "engine/store/SaveStore.hpp"

namespace eng {

namespace {

using nlohmann::json;

bool EndsWith(const std::string& t_Text, std::string_view t_End) {
    return t_Text.size() >= t_End.size() && t_Text.compare(t_Text.size() - t_End.size(), t_End.size(), t_End) == 0;
}

struct Journal {
    std::vector<std::string> replaced;
    std::vector<std::string> deleted;
};

bool ReadNames(const json& t_Root, const char* t_Field, std::vector<std::string>& t_Out) {
    if (!t_Root.contains(t_Field) || !t_Root[t_Field].is_array()) return false;
    for (const json& name : t_Root[t_Field]) {
        if (!name.is_string()) return false;
        t_Out.push_back(name.get<std::string>());
    }
    return true;
}

}  // namespace

std::filesystem::path SaveStore::StagedPathOf(const std::string& t_File) const {
    std::filesystem::path staged = PathOf(t_File);
    staged += std::string(kStagedSuffix);
    return staged;
}

bool SaveStore::CommitTogether(const std::vector<std::string>& t_Files,
                               const std::vector<std::string>& t_DeleteUncached, const SaveValues& t_Stamp) {
    for (const std::string& file : t_Files)
        if (!CheckName(file, "CommitTogether")) return false;
    // Whatever this leaves in the folder is reported once, on every way out.
    struct WrittenOnExit {
        const SaveStore& store;
        ~WrittenOnExit() { store.Written(); }
    } const onExit{*this};

    // What the save point leaves behind, file by file.
    std::vector<std::pair<std::string, SaveValues>> replaced;
    std::vector<std::string> deleted;
    for (const std::string& file : t_Files) {
        if (const auto cached = m_Cache.find(file); cached != m_Cache.end()) {
            for (const auto& [key, value] : t_Stamp) cached->second[key] = value;
            replaced.emplace_back(file, cached->second);
            continue;
        }
        if (std::find(t_DeleteUncached.begin(), t_DeleteUncached.end(), file) != t_DeleteUncached.end()) {
            std::error_code ec;
            if (std::filesystem::exists(PathOf(file), ec)) deleted.push_back(file);
            continue;
        }
        // Kept: restamped so that the whole set names the same save point. A damaged file is
        // left as it is; whoever reads it finds the damage.
        const StoredFile& stored = Stored(file);
        if (!stored.exists || !stored.damage.empty() || t_Stamp.empty()) continue;
        SaveValues values = stored.values;
        for (const auto& [key, value] : t_Stamp) values[key] = value;
        replaced.emplace_back(file, std::move(values));
    }

    std::vector<std::pair<std::string, std::string>> texts;
    json journal{{"format", kJournalFormat}, {"files", json::object()}, {"deleted", deleted}};
    for (const auto& [file, values] : replaced) {
        texts.emplace_back(file, SaveFormat::Encode(values));
        journal["files"][file] = texts.back().second;
    }
    const std::filesystem::path journalPath = m_Folder / std::string(kJournalName);
    std::string error;
    if (!AtomicFile::Write(journalPath, journal.dump(), error)) {
        Log::Error("[SaveStore:CommitTogether] Could not write the save point's journal: " + error +
                   "; the last save point is kept");
        return false;
    }
    if (ApplyJournal(texts, deleted, false) < 0) return false;
    for (const auto& [file, values] : replaced) m_Stored[file] = StoredFile{true, {}, values};
    std::error_code ec;
    std::filesystem::remove(journalPath, ec);
    return true;
}

int SaveStore::ApplyJournal(const std::vector<std::pair<std::string, std::string>>& t_Files,
                            const std::vector<std::string>& t_Deleted, bool t_Compare) {
    int changed = 0;
    bool failed = false;
    for (const auto& [file, text] : t_Files) {
        if (t_Compare) {
            std::string onDisk;
            std::string ignored;
            if (AtomicFile::Read(PathOf(file), onDisk, ignored) && onDisk == text) continue;
        }
        std::string error;
        ++changed;
        if (!AtomicFile::Overwrite(PathOf(file), text, error)) {
            Log::Error("[SaveStore:CommitTogether] Could not write file \"" + file + "\": " + error +
                       "; the next start finishes the save point");
            failed = true;
        }
        m_Stored.erase(file);
    }
    for (const std::string& file : t_Deleted) {
        std::error_code ec;
        if (!std::filesystem::remove(PathOf(file), ec) && !ec) continue;
        ++changed;
        if (ec) {
            Log::Error("[SaveStore:CommitTogether] Could not delete file \"" + file + "\": " + ec.message() +
                       "; the next start finishes the save point");
            failed = true;
            m_Stored.erase(file);
            continue;
        }
        m_Stored[file] = StoredFile{};
    }
    return failed ? -1 : changed;
}

bool SaveStore::FinishStagedJournal(const std::vector<std::string>& t_Replaced,
                                    const std::vector<std::string>& t_Deleted) {
    bool finished = true;
    for (const std::string& file : t_Replaced) {
        std::error_code moved;
        if (std::filesystem::exists(StagedPathOf(file), moved))
            std::filesystem::rename(StagedPathOf(file), PathOf(file), moved);
        if (moved) {
            Log::Error("[SaveStore] Could not finish file \"" + file + "\": " + moved.message());
            finished = false;
        }
    }
    for (const std::string& file : t_Deleted) {
        std::error_code removed;
        std::filesystem::remove(PathOf(file), removed);
    }
    AtomicFile::Sync(m_Folder);
    Log::Warning("[SaveStore] Finished a save point that was interrupted (" + std::to_string(t_Replaced.size()) +
                 " files replaced, " + std::to_string(t_Deleted.size()) + " deleted).");
    return finished;
}

void SaveStore::RecoverInterruptedCommit() {
    std::error_code ec;
    const std::filesystem::path journalPath = m_Folder / std::string(kJournalName);
    if (std::filesystem::exists(journalPath, ec)) {
        std::string text;
        std::string error;
        Journal journal;
        std::vector<std::pair<std::string, std::string>> files;
        bool holdsFiles = false;
        bool readable = AtomicFile::Read(journalPath, text, error);
        if (readable) {
            try {
                const json root = json::parse(text);
                holdsFiles = root.is_object() && root.contains("files");
                readable = root.is_object() && ReadNames(root, "deleted", journal.deleted);
                if (readable && holdsFiles) {
                    readable = root["files"].is_object();
                    for (const auto& [name, contents] : root["files"].items()) {
                        if (!contents.is_string()) readable = false;
                        if (!readable) break;
                        files.emplace_back(name, contents.get<std::string>());
                        journal.replaced.push_back(name);
                    }
                } else if (readable) {
                    readable = ReadNames(root, "replaced", journal.replaced);
                }
            } catch (const json::exception& e) {
                error = e.what();
                readable = false;
            }
        }
        for (const std::string& name : journal.replaced) readable = readable && CheckName(name, "Recover");
        for (const std::string& name : journal.deleted) readable = readable && CheckName(name, "Recover");
        bool finished = true;
        if (!readable) {
            Log::Error("[SaveStore] The journal of an interrupted save point (" + journalPath.string() +
                       ") cannot be read" + (error.empty() ? std::string() : " (" + error + ")") +
                       "; its staged files are dropped");
        } else if (holdsFiles) {
            const int changed = ApplyJournal(files, journal.deleted, true);
            finished = changed >= 0;
            if (changed > 0) {
                // The files must be on disk before the journal that could write them again goes.
                for (const auto& [file, contents] : files) AtomicFile::Sync(PathOf(file));
                AtomicFile::Sync(m_Folder);
            }
            Log::Warning("[SaveStore] Finished a save point that was interrupted (" + std::to_string(changed) +
                         " of its files written again).");
        } else {
            finished = FinishStagedJournal(journal.replaced, journal.deleted);
        }
        // A save point that could not be finished keeps its journal for the next start.
        if (finished) std::filesystem::remove(journalPath, ec);
    }
    // Staged files that no journal names belong to a save point that never reached its commit.
    std::vector<std::filesystem::path> strays;
    for (std::filesystem::directory_iterator it(m_Folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (EndsWith(name, kStagedSuffix) || EndsWith(name, std::string(kStagedSuffix) + ".tmp"))
            strays.push_back(it->path());
    }
    for (const std::filesystem::path& stray : strays) {
        std::error_code ignored;
        std::filesystem::remove(stray, ignored);
    }
    if (!strays.empty()) AtomicFile::Sync(m_Folder);
}

}  // namespace eng
