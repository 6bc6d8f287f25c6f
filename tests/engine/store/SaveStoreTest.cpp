/*
 * Tests SaveStore, which keeps typed values in one JSON file per name and has two places for them:
 * a cache in memory and the stored file. Reads see the stored file, and Commit replaces that file
 * with the cached copy. Tests open a second store on the same folder to prove that a value is on
 * disk and not just remembered. Bad content makes reads throw SaveError, while refused or failed
 * writes return false, log an error and leave the stored file as it was.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.hpp"
#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SaveStore.hpp"

using namespace eng;
using qmtest::ReadText;
using qmtest::TempFolder;
using qmtest::WriteText;

namespace {

// The numbers are spelled out because they are what ends up on disk; A is stored as 3.
enum class Rank { NONE = 0, C = 1, B = 2, A = 3, S = 4 };

// Exact equality, where Vector3's own == forgives tiny differences.
bool SameValue(const SaveValue& a, const SaveValue& b) {
    // The types must match first: std::get below would throw if the other variant held something
    // else.
    if (a.index() != b.index()) return false;
    if (const auto* va = std::get_if<Vector3>(&a)) {
        const auto& vb = std::get<Vector3>(b);
        return va->x == vb.x && va->y == vb.y && va->z == vb.z;
    }
    return a == b;
}

// Indexed by column, then row. The values run from 0 to 7 and are not symmetric: [1][0] is 7 and
// [0][1] is 3, so a grid that came back transposed would not compare equal.
IntGrid MazeGrid(int t_Columns, int t_Rows) {
    IntGrid grid(static_cast<std::size_t>(t_Columns), std::vector<int>(static_cast<std::size_t>(t_Rows)));
    for (int c = 0; c < t_Columns; ++c)
        for (int r = 0; r < t_Rows; ++r) grid[c][r] = (c * 7 + r * 3) % 8;
    return grid;
}

}  // namespace

TEST(SaveStore, CachedWritesStayInvisibleUntilCommit) {
    TempFolder dir;
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.Write("Day", 3, "Game", Location::Cache));

    EXPECT_TRUE(store.FileExists("Game", Location::Cache));
    EXPECT_FALSE(store.FileExists("Game", Location::File));
    // Without a location, KeyExists asks about the stored file, where there is nothing yet. The
    // read with a default therefore gives -1, and the one without throws.
    EXPECT_FALSE(store.KeyExists("Day", "Game"));
    EXPECT_EQ(store.Read<int>("Day", -1, "Game"), -1);
    EXPECT_THROW(store.Read<int>("Day", "Game"), SaveError);

    // Commit is the step that makes the cached value visible to reads.
    ASSERT_TRUE(store.Commit("Game"));
    EXPECT_TRUE(store.FileExists("Game", Location::File));
    EXPECT_EQ(store.Read<int>("Day", "Game"), 3);

    // A later cached change waits for the next commit; the stored value is what reads see.
    ASSERT_TRUE(store.Write("Day", 4, "Game", Location::Cache));
    EXPECT_EQ(store.Read<int>("Day", "Game"), 3);
}

TEST(SaveStore, DirectWritesAreStoredAtOnceAndLeaveTheCacheAlone) {
    TempFolder dir;
    SaveStore store(dir.Path());
    // The two locations get different values, 1 in the cache and 0 in the file, so each check
    // below shows which of them it saw.
    ASSERT_TRUE(store.Write("Medkits", 1, "Player", Location::Cache));
    ASSERT_TRUE(store.Write("Medkits", 0, "Player", Location::File));
    EXPECT_EQ(store.Read<int>("Medkits", "Player"), 0);

    // Another store on the same folder reads the file from disk, so the value really is there.
    EXPECT_EQ(SaveStore(dir.Path()).Read<int>("Medkits", "Player"), 0);

    // The cached copy still holds its own value and wins at the next commit.
    ASSERT_TRUE(store.Commit("Player"));
    EXPECT_EQ(store.Read<int>("Medkits", "Player"), 1);
}

TEST(SaveStore, EveryValueTypeRoundTripsExactly) {
    // The keys double as descriptions. The values sit at the edges where a text format could lose
    // something: int limits, the smallest float, digits that need full precision, escapes,
    // characters beyond ASCII, and empty or uneven arrays.
    const std::vector<std::pair<std::string, SaveValue>> cases = {
        {"int", 3},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"bool", true},
        {"float", 0.1f},
        {"float tiny", 1.0e-38f},
        {"float denormal", std::numeric_limits<float>::denorm_min()},
        {"float huge", -3.4e38f},
        {"float seconds", 59.99999f},
        {"string", std::string("zombie \"Bob\" \\ \u00e9 \U0001F480\n")},
        {"string empty", std::string()},
        {"vector3", Vector3(12.0f, -0.3333333f, 0.0f)},
        {"int array", std::vector<int>{1, 3, 9, 4}},
        {"int array empty", std::vector<int>{}},
        {"int grid", MazeGrid(17, 17)},
        {"int grid ragged", IntGrid{{1}, {}, {2, 3}}},
    };
    // Run once with direct writes and once through cache and commit, as both ways must store the
    // same.
    for (const Location where : {Location::File, Location::Cache}) {
        TempFolder dir;
        {
            SaveStore writer(dir.Path());
            // The visit unpacks the variant, so Write is called with the concrete type. The key is
            // copied into the capture by name because a structured binding cannot be captured
            // directly before C++20.
            for (const auto& [key, value] : cases)
                std::visit([&, k = key](const auto& v) { ASSERT_TRUE(writer.Write(k, v, "Values", where)) << k; },
                           value);
            if (where == Location::Cache) {
                ASSERT_TRUE(writer.Commit("Values"));
            }
        }
        // Made after the writer is gone, so the values have to come from the file.
        const SaveStore reader(dir.Path());
        for (const auto& [key, value] : cases) {
            const SaveValue back = std::visit(
                [&, k = key](const auto& v) -> SaveValue {
                    // The type to read is taken from the expected value, with const and reference
                    // stripped. A value stored under another type would throw here instead of
                    // being converted.
                    return reader.Read<std::decay_t<decltype(v)>>(k, "Values");
                },
                value);
            EXPECT_TRUE(SameValue(back, value)) << key;
        }
    }
}

TEST(SaveStore, EnumerationsAreStoredByValue) {
    TempFolder dir;
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.WriteEnum("HUNTER_Rank", Rank::A, "Save"));
    EXPECT_EQ(store.ReadEnum<Rank>("HUNTER_Rank", "Save"), Rank::A);
    // The same entry can be read as a plain int, which shows that an enumeration has no type of
    // its own in the file.
    EXPECT_EQ(store.Read<int>("HUNTER_Rank", "Save"), 3);
    EXPECT_EQ(store.ReadEnum<Rank>("SURVIVOR_Rank", Rank::NONE, "Save"), Rank::NONE);
}

TEST(SaveStore, ReadsWithoutDefaultFailWithFileAndKeyNamed) {
    TempFolder dir;
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.Write("Day", 3, "Game"));

    // Runs a read and returns the text of its SaveError. If nothing is thrown, the fixed reply
    // contains none of the names searched for, so the checks below fail and print it.
    const auto message = [&](auto t_Read) {
        try {
            t_Read();
        } catch (const SaveError& e) {
            return std::string(e.what());
        }
        return std::string("no SaveError");
    };
    const std::string missingKey = message([&] { store.Read<int>("Week", "Game"); });
    EXPECT_NE(missingKey.find("\"Week\""), std::string::npos) << missingKey;
    EXPECT_NE(missingKey.find("\"Game\""), std::string::npos) << missingKey;

    const std::string missingFile = message([&] { store.Read<int>("Day", "Maze"); });
    EXPECT_NE(missingFile.find("\"Maze\""), std::string::npos) << missingFile;

    // The stored value is an int and a string is asked for; the message has to name both types.
    const std::string wrongType = message([&] { store.Read<std::string>("Day", "Game"); });
    EXPECT_NE(wrongType.find("int"), std::string::npos) << wrongType;
    EXPECT_NE(wrongType.find("string"), std::string::npos) << wrongType;

    // A default covers absence only, never a value of another type.
    EXPECT_EQ(store.Read<int>("Week", 1, "Game"), 1);
    EXPECT_EQ(store.Read<int>("Day", 1, "Missing"), 1);
    // Not even an int is turned into a float or a bool, default or not.
    EXPECT_THROW(store.Read<float>("Day", 1.0f, "Game"), SaveError);
    EXPECT_THROW(store.Read<bool>("Day", false, "Game"), SaveError);
}

TEST(SaveStore, DamagedFilesFailEveryReadAndAreNotOverwritten) {
    struct Fixture {
        const char* what;
        std::string text;
    };
    // The damage ranges from no JSON at all to well-formed JSON with a single bad value.
    // 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits, 1e39 is beyond float, and
    // the byte 0xff cannot occur in UTF-8.
    const std::vector<Fixture> fixtures = {
        {"empty", ""},
        {"blank", " \n\t"},
        {"truncated", R"({"format": 1, "values": {"Day": {"type": "int", "val)"},
        {"not JSON", "Day=3\n"},
        {"not an object", "[1, 2, 3]"},
        {"no format", R"({"values": {"Day": {"type": "int", "value": 3}}})"},
        {"no values", R"({"format": 1})"},
        {"old unknown format", R"({"format": 0, "values": {}})"},
        {"newer format", R"({"format": 2, "values": {"Day": {"type": "int", "value": 3}}})"},
        {"value of another type", R"({"format": 1, "values": {"Day": {"type": "int", "value": "three"}}})"},
        {"fraction marked int", R"({"format": 1, "values": {"Day": {"type": "int", "value": 3.5}}})"},
        {"int beyond 32 bits", R"({"format": 1, "values": {"Day": {"type": "int", "value": 4294967296}}})"},
        {"unknown type", R"({"format": 1, "values": {"Day": {"type": "quaternion", "value": [0, 0, 0, 1]}}})"},
        {"short vector", R"({"format": 1, "values": {"P": {"type": "vector3", "value": [1, 2]}}})"},
        {"grid of strings", R"({"format": 1, "values": {"Maze": {"type": "int grid", "value": [["3"]]}}})"},
        {"bare value", R"({"format": 1, "values": {"Day": 3}})"},
        {"number too large for a double", R"({"format": 1, "values": {"Day": {"type": "float", "value": 1e400}}})"},
        {"float beyond float", R"({"format": 1, "values": {"Day": {"type": "float", "value": 1e39}}})"},
        {"not UTF-8", "{\"format\": 1, \"values\": {\"N\": {\"type\": \"string\", \"value\": \"\xff\"}}}"},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.what);
        TempFolder dir;
        WriteText(dir / "Game.json", f.text);
        SaveStore store(dir.Path());
        // Set up after the store is made, so the error it finds was logged by one of the reads
        // below and not by the constructor.
        LogCapture cap;

        EXPECT_THROW(store.Read<int>("Day", "Game"), SaveError);
        EXPECT_THROW(store.Read<int>("Day", 7, "Game"), SaveError);  // damage is not absence
        // One bad entry spoils the whole file: a key that was not in it throws as well, rather
        // than giving its default.
        EXPECT_THROW(store.Read<int>("Week", 7, "Game"), SaveError);
        EXPECT_THROW(store.KeyExists("Day", "Game"), SaveError);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "\"Game\"")) << "no error line names the file";
        EXPECT_TRUE(store.FileExists("Game", Location::File));

        // The damaged file is kept for whoever wants to look at it, not overwritten by a key write.
        EXPECT_FALSE(store.Write("Day", 4, "Game", Location::File));
        EXPECT_FALSE(store.DeleteKey("Day", "Game", Location::File));
        EXPECT_EQ(ReadText(dir / "Game.json"), f.text);

        // Deleting it, or committing a fresh copy over it, recovers.
        ASSERT_TRUE(store.DeleteFile("Game", Location::File));
        // After deletion the file is merely absent, so defaults apply again.
        EXPECT_EQ(store.Read<int>("Day", 7, "Game"), 7);
        ASSERT_TRUE(store.Write("Day", 4, "Game", Location::File));
        EXPECT_EQ(store.Read<int>("Day", "Game"), 4);
    }
}

TEST(SaveStore, NewerFormatIsRefusedWithAClearLine) {
    TempFolder dir;
    WriteText(dir / "Save.json", R"({"format": 9, "values": {}})");
    SaveStore store(dir.Path());
    LogCapture cap;
    EXPECT_THROW(store.KeyExists("Shown_Tutorial", "Save"), SaveError);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "newer version")) << (cap.Lines().empty() ? "" : cap.Lines()[0].text);
    // A commit with nothing cached must not put an empty file in place of the one that could not
    // be read.
    EXPECT_TRUE(store.Commit("Save") == false);  // nothing cached: nothing replaces it either
    EXPECT_EQ(ReadText(dir / "Save.json"), R"({"format": 9, "values": {}})");
}

TEST(SaveStore, FilesOnDiskCarryTheFormatAndTypes) {
    TempFolder dir;
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.Write("Day", 3, "Game"));
    ASSERT_TRUE(store.Write("Killed_By", std::string("Bug"), "Game"));
    // Parsed with the JSON library rather than read through the store, so a change of layout shows
    // up even when the store could still read its own files.
    const auto root = nlohmann::json::parse(ReadText(dir / "Game.json"));
    EXPECT_EQ(root["format"], 1);
    EXPECT_EQ(root["values"]["Day"]["type"], "int");
    EXPECT_EQ(root["values"]["Day"]["value"], 3);
    EXPECT_EQ(root["values"]["Killed_By"]["type"], "string");
}

TEST(SaveStore, DeleteKeyAndDeleteFileInBothLocations) {
    TempFolder dir;
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.Write("A", 1, "Items", Location::File));
    ASSERT_TRUE(store.Write("B", 2, "Items", Location::File));
    // The cached values differ from the stored ones by a factor of ten, which shows later where a
    // value came from.
    ASSERT_TRUE(store.Write("A", 10, "Items", Location::Cache));
    ASSERT_TRUE(store.Write("B", 20, "Items", Location::Cache));

    // Deleting in the file leaves the cache alone, so the cached A is still there for the commit
    // below.
    ASSERT_TRUE(store.DeleteKey("A", "Items", Location::File));
    EXPECT_FALSE(store.KeyExists("A", "Items"));
    EXPECT_TRUE(store.KeyExists("B", "Items"));
    EXPECT_FALSE(SaveStore(dir.Path()).KeyExists("A", "Items"));

    ASSERT_TRUE(store.DeleteKey("B", "Items", Location::Cache));
    // The cache holds A = 10 and no B. The commit therefore brings A back to the file and takes
    // away the stored B.
    ASSERT_TRUE(store.Commit("Items"));
    EXPECT_EQ(store.Read<int>("A", "Items"), 10);
    EXPECT_FALSE(store.KeyExists("B", "Items"));

    // Absent keys and files are no error.
    EXPECT_TRUE(store.DeleteKey("Nothing", "Items", Location::File));
    EXPECT_TRUE(store.DeleteKey("Nothing", "Nowhere", Location::Cache));
    EXPECT_TRUE(store.DeleteFile("Nowhere", Location::File));

    ASSERT_TRUE(store.DeleteFile("Items", Location::Cache));
    EXPECT_FALSE(store.FileExists("Items", Location::Cache));
    EXPECT_TRUE(store.FileExists("Items", Location::File));
    EXPECT_FALSE(store.Commit("Items"));  // the cached copy is gone: nothing to commit

    ASSERT_TRUE(store.DeleteFile("Items", Location::File));
    EXPECT_FALSE(store.FileExists("Items", Location::File));
    EXPECT_FALSE(std::filesystem::exists(dir / "Items.json"));
    EXPECT_THROW(store.Read<int>("A", "Items"), SaveError);
}

// A commit replaces and does not merge: "Old_Key" was in the file but not in the cache, so it
// goes.
TEST(SaveStore, CommitReplacesTheWholeStoredFile) {
    TempFolder dir;
    SaveStore store(dir.Path());
    ASSERT_TRUE(store.Write("Old_Key", 1, "Run", Location::File));
    ASSERT_TRUE(store.Write("Kept", 2, "Run", Location::Cache));
    ASSERT_TRUE(store.Write("Dropped", 3, "Run", Location::Cache));
    // Removed from the cache before the commit, so this key must not reach the disk at all.
    ASSERT_TRUE(store.DeleteKey("Dropped", "Run", Location::Cache));
    ASSERT_TRUE(store.Commit("Run"));

    const SaveStore fresh(dir.Path());
    EXPECT_FALSE(fresh.KeyExists("Old_Key", "Run"));
    EXPECT_FALSE(fresh.KeyExists("Dropped", "Run"));
    EXPECT_EQ(fresh.Read<int>("Kept", "Run"), 2);
}

TEST(SaveStore, CommitOfANeverWrittenFileDoesNothing) {
    TempFolder dir;
    SaveStore store(dir.Path());
    // There is no cached copy, so the result is false and no empty file is left behind.
    EXPECT_FALSE(store.Commit("Upgrades"));
    EXPECT_FALSE(store.FileExists("Upgrades", Location::File));
    EXPECT_FALSE(std::filesystem::exists(dir / "Upgrades.json"));
}

TEST(SaveStore, TheDefaultFileIsUsedWhenNoneIsNamed) {
    TempFolder dir;
    SaveStore store(dir.Path());
    // Leaving out the file name and the location stores directly under kDefaultFile.
    ASSERT_TRUE(store.Write("Key", 5));
    EXPECT_TRUE(std::filesystem::exists(dir / (SaveStore::kDefaultFile + ".json")));
    EXPECT_EQ(store.Read<int>("Key"), 5);
    EXPECT_TRUE(store.DeleteFile());
    EXPECT_FALSE(store.FileExists());
}

TEST(SaveStore, FileNamesThatCouldLeaveTheFolderAreRefused) {
    TempFolder dir;
    // The store works one level below the temporary folder, so a file written through "../Game"
    // would land where the last check counts entries.
    const auto inner = dir / "saves";
    SaveStore store(inner);
    // The last name is built with its length, because a plain literal would end at the zero byte
    // and become the harmless "Ga".
    const std::vector<std::string> names = {
        "", "../Game", "..", "a/b", "/etc/passwd", "a\\b", std::string("Ga\0me", 5)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LogCapture cap;
        EXPECT_FALSE(store.Write("Day", 1, name, Location::File));
        // Names are refused for the cache too, so a bad one is caught before any commit.
        EXPECT_FALSE(store.Write("Day", 1, name, Location::Cache));
        EXPECT_FALSE(store.Commit(name));
        // The default does not help here: a refused name is an error, not a missing file.
        EXPECT_THROW(store.Read<int>("Day", 1, name), SaveError);
        EXPECT_FALSE(store.FileExists(name, Location::Cache));
        EXPECT_FALSE(store.DeleteFile(name, Location::File));
        EXPECT_TRUE(cap.contains(LogLevel::Error, "Refused the file name"));
    }
    // is_empty throws for a folder that does not exist, so this also needs the store to have
    // created it.
    EXPECT_TRUE(std::filesystem::is_empty(inner));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // only saves/
}

TEST(SaveStore, NumbersThatJsonCannotCarryAreRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each part of a vector has its own case, so a check that stopped after x or y would be found
    // out.
    const std::vector<std::pair<const char*, SaveValue>> cases = {
        {"NaN float", nan},
        {"infinite float", -inf},
        {"x not finite", Vector3(inf, 0.0f, 0.0f)},
        {"y not finite", Vector3(1.0f, nan, 0.0f)},
        {"z not finite", Vector3(1.0f, 2.0f, inf)},
        {"z NaN", Vector3(1.0f, 2.0f, nan)},
    };
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        TempFolder dir;
        SaveStore store(dir.Path());
        LogCapture cap;
        EXPECT_FALSE(store.Write("P", value, "Run", Location::Cache));
        EXPECT_FALSE(store.Write("P", value, "Run", Location::File));
        // "Fine" comes first and is valid by itself, yet it must not be stored: the values are
        // accepted together or not at all.
        EXPECT_FALSE(store.WriteAll({{"Fine", SaveValue(1)}, {"P", value}}, "Run")) << "none of them";
        // A refused write must not even create an empty cached file.
        EXPECT_FALSE(store.FileExists("Run", Location::Cache));
        EXPECT_FALSE(store.FileExists("Run", Location::File));
        EXPECT_TRUE(cap.contains(LogLevel::Error, "finite"));
    }
}

// A crash between writing the temporary file and renaming it leaves Game.json.tmp behind, half
// written. Neither a read nor the next save may take anything from it.
TEST(SaveStore, AStaleTemporaryFileFromACrashDoesNotLeakIntoTheNextSave) {
    TempFolder dir;
    {
        SaveStore store(dir.Path());
        ASSERT_TRUE(store.Write("Day", 3, "Game", Location::File));
    }
    // The leftover holds Day 27 and a key "Junk", so anything taken from it is easy to recognise.
    WriteText(dir / "Game.json.tmp", R"({"format": 1, "values": {"Day": {"type": "int", "value": 27}, "Junk": {"ty)"
                                     "\x01\x02 and then the power went out");
    EXPECT_EQ(SaveStore(dir.Path()).Read<int>("Day", "Game"), 3);
    {
        SaveStore store(dir.Path());
        // A further save to the same file reuses the name of the temporary one. It must start from
        // nothing, keep Day 3 from the real file and leave no temporary file behind.
        ASSERT_TRUE(store.Write("Week", 1, "Game", Location::File));
    }
    SaveStore fresh(dir.Path());
    EXPECT_EQ(fresh.Read<int>("Day", "Game"), 3);
    EXPECT_EQ(fresh.Read<int>("Week", "Game"), 1);
    EXPECT_FALSE(fresh.KeyExists("Junk", "Game"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Game.json.tmp"));
}

// More than one read buffer's worth: a reader that kept only the first or the last chunk fails.
TEST(SaveStore, AFileLargerThanOneReadBufferRoundTrips) {
    std::string note;
    // The running numbers make every stretch of the text different, so a lost, repeated or swapped
    // chunk changes the result. A line break follows each multiple of 7, which adds characters
    // that JSON has to escape.
    for (int i = 0; note.size() < 20000; ++i) note += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
    TempFolder dir;
    ASSERT_TRUE(SaveStore(dir.Path()).Write("Note", note, "Journal", Location::File));
    // Makes sure the file on disk really is that large, or the test would prove nothing.
    ASSERT_GT(std::filesystem::file_size(dir / "Journal.json"), 20000u);
    EXPECT_EQ(SaveStore(dir.Path()).Read<std::string>("Note", "Journal"), note);
}

// Whatever sits under a save's name that is not a regular file of a sane size is damage:
// reading it must neither hang (a FIFO) nor grow without end (/dev/zero).
TEST(SaveStore, SomethingOtherThanARegularFileIsDamagedNotReadForever) {
    // Puts the odd thing in place at the path where the save file is expected.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO with no writer", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a file over the size cap",
         [](const std::filesystem::path& p) {
             // resize_file needs an existing file, so an empty one is made first.
             std::ofstream(p, std::ios::binary).close();
             // One byte past the cap is enough. The file is only extended, so no data has to be
             // written for it.
             std::filesystem::resize_file(p, FileReader::kMaxBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        c.make(dir / "Game.json");
        SaveStore store(dir.Path());
        LogCapture cap;
        // A default is given on purpose: returning 7 would mean the thing was taken for a missing
        // file.
        EXPECT_THROW(store.Read<int>("Day", 7, "Game"), SaveError);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "Game.json"));
    }
}

TEST(SaveStore, TheFolderIsCreatedWithItsParents) {
    TempFolder dir;
    // None of the three nested folders exists beforehand.
    SaveStore store(dir / "a" / "b" / "quellmoor");
    ASSERT_TRUE(store.Write("Day", 1, "Game"));
    EXPECT_TRUE(std::filesystem::exists(dir / "a" / "b" / "quellmoor" / "Game.json"));
}

// Every way a write can fail must say so and leave the stored file as it was.
class SaveStoreWriteFailure : public ::testing::Test {
protected:
    // Leaves the stored Day at 3 and the cached one at 4, so it is clear which one a failed commit
    // left in place. The 20000 characters of padding make the commit far larger than the limit set
    // in the disk full test.
    void SetUp() override {
        ASSERT_TRUE(store.Write("Day", 3, "Game", Location::File));
        before = ReadText(dir / "Game.json");
        ASSERT_TRUE(store.Write("Day", 4, "Game", Location::Cache));
        ASSERT_TRUE(store.Write("Padding", std::string(20000, 'x'), "Game", Location::Cache));
    }
    // Takes the results instead of making the calls, so a test can first remove the obstacle it
    // set up and then check in normal conditions.
    void ExpectFailureKeepsOldFile(bool t_CommitOk, bool t_WriteOk, const LogCapture& t_Cap) {
        EXPECT_FALSE(t_CommitOk);
        EXPECT_FALSE(t_WriteOk);
        EXPECT_TRUE(t_Cap.contains(LogLevel::Error, "\"Game\""));
        EXPECT_EQ(ReadText(dir / "Game.json"), before);
        // Checked in the store that failed and in a new one: neither its memory nor the disk may
        // have moved on to the new values.
        EXPECT_EQ(store.Read<int>("Day", "Game"), 3);
        EXPECT_EQ(SaveStore(dir.Path()).Read<int>("Day", "Game"), 3);
    }

    TempFolder dir;
    // Built from the folder's path, so it has to be declared after the folder.
    SaveStore store{dir.Path()};
    std::string before;
};

TEST_F(SaveStoreWriteFailure, TemporaryFileCannotBeMade) {
    std::filesystem::create_directory(dir / "Game.json.tmp");  // in the way, even for root
    LogCapture cap;
    const bool commit = store.Commit("Game");
    // A direct write goes through the same temporary name as a commit, so the folder blocks both.
    const bool write = store.Write("Week", 1, "Game", Location::File);
    ExpectFailureKeepsOldFile(commit, write, cap);
}

TEST_F(SaveStoreWriteFailure, DiskFull) {
    // A file size limit makes the write run out of room the way a full disk does.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error code instead.
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, which lets the process raise it again afterwards. Both the
    // commit with its 20000 characters and the write of 10000 go past 4096 bytes.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture cap;
    const bool commit = store.Commit("Game");
    const bool write = store.Write("Huge", std::string(10000, 'y'), "Game", Location::File);
    // The limit holds for the whole process, so it is lifted before any check that might write
    // output to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    ExpectFailureKeepsOldFile(commit, write, cap);
    // The partly written temporary file has to be cleaned up after the failure, or it would go on
    // taking up room.
    EXPECT_FALSE(std::filesystem::exists(dir / "Game.json.tmp"));
}

TEST_F(SaveStoreWriteFailure, FolderNotWritable) {
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A privileged user can write despite the permission bits. The failure would then not happen,
    // so the test is skipped.
    if (::access(dir.Path().c_str(), W_OK) == 0) {
        // The permissions are given back before leaving, so that the temporary folder can be
        // emptied.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permissions are not enforced for this user (root)";
    }
    LogCapture cap;
    const bool commit = store.Commit("Game");
    const bool write = store.Write("Week", 1, "Game", Location::File);
    // Restored before the checks, because a failed expectation or the cleanup should not meet a
    // read-only folder.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    ExpectFailureKeepsOldFile(commit, write, cap);
}
