// The save store's save points: several files replaced as one (see CommitTogether in
// SaveStore.hpp). The steps, each of which a crash may interrupt:
//   1. every new file is written beside the old one as "<name>.json.staged" (each atomically);
//   2. the journal "SavePoint.journal" naming the staged and the deleted files is written
//      atomically: from this moment on the new set is the stored one;
//   3. the staged files are renamed over the old ones and the deleted files removed;
//   4. the journal is removed.
// A crash before step 2 leaves the old files untouched and some staged files, which the next
// store opened on the folder removes. A crash after it leaves a journal, which the next store
// carries out again (a staged file already moved is simply no longer there).

#include <fcntl.h>
#include <unistd.h>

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

// Makes the renames of a save point durable before its journal goes.
void SyncFolder(const std::filesystem::path& t_Folder) {
    const int fd = ::open(t_Folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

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
    // Whatever this leaves in the folder (a whole save point, or a failed one's remains, which
    // the next start tidies away) is reported once, on every way out.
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

    const auto dropStaged = [this, &replaced]() {
        for (const auto& [file, values] : replaced) {
            std::error_code ignored;
            std::filesystem::remove(StagedPathOf(file), ignored);
        }
    };
    std::string error;
    for (const auto& [file, values] : replaced) {
        if (!AtomicFile::Write(StagedPathOf(file), SaveFormat::Encode(values), error)) {
            Log::Error("[SaveStore:CommitTogether] Could not stage file \"" + file + "\": " + error +
                       "; the last save point is kept");
            dropStaged();
            return false;
        }
    }
    json journal{{"replaced", json::array()}, {"deleted", deleted}};
    for (const auto& [file, values] : replaced) journal["replaced"].push_back(file);
    if (!AtomicFile::Write(m_Folder / std::string(kJournalName), journal.dump(), error)) {
        Log::Error("[SaveStore:CommitTogether] Could not write the save point's journal: " + error +
                   "; the last save point is kept");
        dropStaged();
        return false;
    }

    bool complete = true;
    for (const auto& [file, values] : replaced) {
        std::error_code ec;
        std::filesystem::rename(StagedPathOf(file), PathOf(file), ec);
        if (ec) {
            Log::Error("[SaveStore:CommitTogether] Could not move file \"" + file + "\" into place: " + ec.message() +
                       "; the next start finishes the save point");
            complete = false;
            m_Stored.erase(file);
            continue;
        }
        m_Stored[file] = StoredFile{true, {}, values};
    }
    for (const std::string& file : deleted) {
        std::error_code ec;
        std::filesystem::remove(PathOf(file), ec);
        if (ec) {
            Log::Error("[SaveStore:CommitTogether] Could not delete file \"" + file + "\": " + ec.message() +
                       "; the next start finishes the save point");
            complete = false;
            m_Stored.erase(file);
            continue;
        }
        m_Stored[file] = StoredFile{};
    }
    SyncFolder(m_Folder);
    if (!complete) return false;
    std::error_code ec;
    std::filesystem::remove(m_Folder / std::string(kJournalName), ec);
    SyncFolder(m_Folder);
    return true;
}

void SaveStore::RecoverInterruptedCommit() {
    std::error_code ec;
    const std::filesystem::path journalPath = m_Folder / std::string(kJournalName);
    if (std::filesystem::exists(journalPath, ec)) {
        std::string text;
        std::string error;
        Journal journal;
        bool readable = AtomicFile::Read(journalPath, text, error);
        if (readable) {
            try {
                const json root = json::parse(text);
                readable = root.is_object() && ReadNames(root, "replaced", journal.replaced) &&
                           ReadNames(root, "deleted", journal.deleted);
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
        } else {
            for (const std::string& file : journal.replaced) {
                std::error_code moved;
                if (std::filesystem::exists(StagedPathOf(file), moved))
                    std::filesystem::rename(StagedPathOf(file), PathOf(file), moved);
                if (moved) {
                    Log::Error("[SaveStore] Could not finish file \"" + file + "\": " + moved.message());
                    finished = false;
                }
            }
            for (const std::string& file : journal.deleted) {
                std::error_code removed;
                std::filesystem::remove(PathOf(file), removed);
            }
            SyncFolder(m_Folder);
            Log::Warning("[SaveStore] Finished a save point that was interrupted (" +
                         std::to_string(journal.replaced.size()) + " files replaced, " +
                         std::to_string(journal.deleted.size()) + " deleted).");
        }
        // A save point that could not be finished keeps its journal for the next start.
        if (!finished) return;
        std::filesystem::remove(journalPath, ec);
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
    if (!strays.empty()) SyncFolder(m_Folder);
}

}  // namespace eng
