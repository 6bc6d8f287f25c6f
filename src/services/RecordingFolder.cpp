/*
 * Turns a folder of recorded runs into sorted entries, picks which of them stay and deletes the
 * rest. ReadRecordingEntry works on text alone; ListRecordings feeds it one file after another and
 * adds the file name and, where the notes give no start, the start read from that name.
 * RecordingsToKeep and NewestFinishedRecording rely on the newest-first order, since the first
 * match they meet is taken as the newest. PruneRecordings removes only files that gave an entry,
 * so a skipped file stays in the folder.
 */
#include "services/RecordingFolder.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"

namespace qm {

namespace {

constexpr std::string_view kMarker = "quellmoor recording";
constexpr std::string_view kExtension = ".qmrec";
constexpr std::size_t kKeptNewest = 20;

std::string_view Trim(std::string_view t_Text) {
    while (!t_Text.empty() && (t_Text.front() == ' ' || t_Text.front() == '\t')) t_Text.remove_prefix(1);
    // '\r' is cut at the end so that lines ending in "\r\n" read the same as those ending in "\n".
    while (!t_Text.empty() && (t_Text.back() == ' ' || t_Text.back() == '\t' || t_Text.back() == '\r'))
        t_Text.remove_suffix(1);
    return t_Text;
}

// True for an empty text as well, so callers check the length themselves.
bool AllDigits(std::string_view t_Text) {
    return std::all_of(t_Text.begin(), t_Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2027-01-03T18:40:05Z" from a name that begins "20270103-184005", else empty.
std::string StartFromName(std::string_view t_Name) {
    // The length test has to come first, since t_Name[8] would be out of bounds for a shorter
    // name. What follows the first 15 characters does not matter.
    if (t_Name.size() < 15 || t_Name[8] != '-' || !AllDigits(t_Name.substr(0, 8)) || !AllDigits(t_Name.substr(9, 6)))
        return {};
    const std::string n(t_Name.substr(0, 15));
    return n.substr(0, 4) + "-" + n.substr(4, 2) + "-" + n.substr(6, 2) + "T" + n.substr(9, 2) + ":" + n.substr(11, 2) +
           ":" + n.substr(13, 2) + "Z";
}

// A "# started" value as the recorder writes it: "2027-01-03T18:40:05Z".
bool IsStartStamp(std::string_view t_Text) {
    // Only the shape is checked, not the ranges: a month of 13 passes. The fixed width lets
    // ListRecordings compare stamps as plain text and still get them in time order.
    if (t_Text.size() != 20) return false;
    for (std::size_t i = 0; i < t_Text.size(); ++i) {
        const char c = t_Text[i];
        const bool ok = i == 4 || i == 7     ? c == '-'
                        : i == 10            ? c == 'T'
                        : i == 13 || i == 16 ? c == ':'
                        : i == 19            ? c == 'Z'
                                             : c >= '0' && c <= '9';
        if (!ok) return false;
    }
    return true;
}

// Takes the result line's facts; false when the line is no result object.
bool ReadResult(std::string_view t_Line, RecordingEntry& t_Entry) {
    // With exceptions off, broken JSON comes back as a discarded value; that is no object, so the
    // next check refuses it and t_Entry stays untouched.
    const nlohmann::json line = nlohmann::json::parse(t_Line, nullptr, false);
    if (!line.is_object() || !line.contains("result") || !line["result"].is_string()) return false;
    t_Entry.finished = true;
    t_Entry.result = line["result"].get<std::string>();
    t_Entry.days = line.value("days", 0);
    t_Entry.gameSeconds = line.value("game_seconds", 0.0);
    // A class named here replaces the one from the header; without it the header's class stays.
    if (line.contains("class") && line["class"].is_string()) t_Entry.playerClass = line["class"].get<std::string>();
    return true;
}

// Lower is better. All ends other than a win count the same, so between them IsBetterRun goes on
// to time and days.
int EndOrder(const RecordingEntry& t_Entry) { return t_Entry.result == "win" ? 0 : 1; }

}  // namespace

// When a note is repeated, the last valid seed, the last daily date and the last valid result win,
// while class and start keep their first usable value (a result may still replace the class).
std::optional<RecordingEntry> ReadRecordingEntry(std::string_view t_Text, std::string& t_Error) {
    RecordingEntry entry;
    bool marked = false;
    std::size_t pos = 0;
    // Comment lines anywhere count: a resumed run's later segments and the closing result line
    // come after input lines.
    while (pos < t_Text.size()) {
        // The last line may lack a newline: find then gives npos, min turns it into the text's
        // size, and pos lands one past it, which ends the loop.
        const std::size_t end = std::min(t_Text.find('\n', pos), t_Text.size());
        const std::string_view line = Trim(t_Text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        if (line.front() != '#') {
            if (!marked) break;
            continue;
        }
        const std::string_view body = Trim(line.substr(1));
        if (!marked) {
            // Only blank lines may come before the marker. Anything else ends the reading with
            // marked still false, which becomes the error below.
            if (body != kMarker) break;
            marked = true;
            continue;
        }
        const std::size_t space = body.find(' ');
        const std::string_view key = body.substr(0, space);
        // A note without a value, such as "# daily", holds no space: key is then the whole body.
        const std::string_view value = space == std::string_view::npos ? "" : Trim(body.substr(space + 1));
        if (key == "seed") {
            std::uint64_t seed = 0;
            const auto [last, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // The whole value must be a number: "12x" stops before the end and a number too large
            // for 64 bits sets ec, and both leave the seed as it was.
            if (ec == std::errc() && last == value.data() + value.size()) entry.seed = seed;
        } else if (key == "class" && entry.playerClass.empty()) {
            entry.playerClass = std::string(value);
        } else if (key == "daily") {
            entry.dailyDate = std::string(value);
        } else if (key == "started" && entry.started.empty() && IsStartStamp(value)) {
            entry.started = std::string(value);
        } else if (key == "result") {
            ReadResult(value, entry);
        }
    }
    if (!marked) {
        t_Error = "it does not begin with \"# " + std::string(kMarker) + "\"";
        return std::nullopt;
    }
    return entry;
}

std::vector<RecordingEntry> ListRecordings(const std::filesystem::path& t_Folder) {
    std::vector<RecordingEntry> entries;
    std::error_code ec;
    if (!std::filesystem::is_directory(t_Folder, ec)) return entries;
    // The error_code forms report a failing folder through ec instead of throwing; the loop then
    // ends and the entries read so far are returned.
    for (std::filesystem::directory_iterator it(t_Folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) continue;
        std::string text;
        std::string why;
        if (!eng::FileReader::Read(path, text, why)) {
            eng::Log::Warning("[Recordings] \"" + name + "\" is skipped: it " + why + ".");
            continue;
        }
        auto entry = ReadRecordingEntry(text, why);
        if (!entry) {
            eng::Log::Warning("[Recordings] \"" + name + "\" is skipped: " + why + ".");
            continue;
        }
        entry->fileName = name;
        if (entry->started.empty()) entry->started = StartFromName(name);
        entries.push_back(std::move(*entry));
    }
    // Newest first; two runs of the same second by their names ("-2" after the first).
    std::sort(entries.begin(), entries.end(), [](const RecordingEntry& a, const RecordingEntry& b) {
        // An entry without a start compares below any stamp and so comes last.
        if (a.started != b.started) return a.started > b.started;
        // Length goes before text because '-' sorts below '.': by text alone "X-2.qmrec" would
        // count as older than "X.qmrec", and "-10" as older than "-9".
        if (a.fileName.size() != b.fileName.size()) return a.fileName.size() > b.fileName.size();
        return a.fileName > b.fileName;
    });
    return entries;
}

// Equal runs give false both ways, so RecordingsToKeep stays with the one it met first, the newer.
bool IsBetterRun(const RecordingEntry& t_Better, const RecordingEntry& t_Worse) {
    if (EndOrder(t_Better) != EndOrder(t_Worse)) return EndOrder(t_Better) < EndOrder(t_Worse);
    if (t_Better.gameSeconds != t_Worse.gameSeconds) return t_Better.gameSeconds < t_Worse.gameSeconds;
    return t_Better.days > t_Worse.days;
}

std::vector<std::string> RecordingsToKeep(const std::vector<RecordingEntry>& t_Entries, std::string_view t_InProgress) {
    std::set<std::string> kept;
    for (std::size_t i = 0; i < t_Entries.size() && i < kKeptNewest; ++i) kept.insert(t_Entries[i].fileName);
    std::map<std::string, const RecordingEntry*> bestOfClass;
    std::map<std::string, const RecordingEntry*> bestOfDate;
    const auto consider = [](std::map<std::string, const RecordingEntry*>& t_Best, const std::string& t_Key,
                             const RecordingEntry& t_Entry) {
        // A new key starts with a null pointer, and the reference writes the choice back into the
        // map. The pointers stay valid because t_Entries does not change here.
        const RecordingEntry*& best = t_Best[t_Key];
        if (best == nullptr || IsBetterRun(t_Entry, *best)) best = &t_Entry;
    };
    bool unfinishedKept = false;
    for (const RecordingEntry& entry : t_Entries) {
        if (!entry.finished) {
            // Entries come newest first, so only the first unfinished one is kept by this rule;
            // older ones need another reason to stay.
            if (!unfinishedKept) kept.insert(entry.fileName);
            unfinishedKept = true;
            continue;
        }
        if (!entry.playerClass.empty()) consider(bestOfClass, entry.playerClass, entry);
        if (!entry.dailyDate.empty()) consider(bestOfDate, entry.dailyDate, entry);
    }
    for (const auto& [key, best] : bestOfClass) kept.insert(best->fileName);
    for (const auto& [key, best] : bestOfDate) kept.insert(best->fileName);
    if (!t_InProgress.empty()) kept.insert(std::string(t_InProgress));
    std::vector<std::string> names;
    // Going through t_Entries again gives the names in its order and drops a t_InProgress that is
    // not in the list.
    for (const RecordingEntry& entry : t_Entries)
        if (kept.contains(entry.fileName)) names.push_back(entry.fileName);
    return names;
}

int PruneRecordings(const std::filesystem::path& t_Folder, std::string_view t_InProgress) {
    const std::vector<RecordingEntry> entries = ListRecordings(t_Folder);
    const std::vector<std::string> keep = RecordingsToKeep(entries, t_InProgress);
    const std::set<std::string> kept(keep.begin(), keep.end());
    int deleted = 0;
    for (const RecordingEntry& entry : entries) {
        if (kept.contains(entry.fileName)) continue;
        std::error_code ec;
        if (std::filesystem::remove(t_Folder / entry.fileName, ec)) {
            ++deleted;
            continue;
        }
        eng::Log::Warning("[Recordings] \"" + entry.fileName + "\" could not be deleted: " + ec.message() + ".");
    }
    if (deleted > 0) eng::Log::Info("[Recordings] " + std::to_string(deleted) + " old recordings were deleted.");
    return deleted;
}

// Lists and parses the whole folder on each call, so a caller should hold on to the result rather
// than ask repeatedly.
std::optional<RecordingEntry> NewestFinishedRecording(const std::filesystem::path& t_Folder, std::uint64_t t_Seed,
                                                      std::string_view t_PlayerClass) {
    for (const RecordingEntry& entry : ListRecordings(t_Folder))
        if (entry.finished && entry.seed == t_Seed && entry.playerClass == t_PlayerClass) return entry;
    return std::nullopt;
}

}  // namespace qm
