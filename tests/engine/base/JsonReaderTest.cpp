/*
 * Feeds the JSON and file readers input they must refuse and checks that each refusal arrives as a
 * message with no exception. JsonReader turns text into a document, runs a value lookup under a
 * guard, or reads a file by path; FileReader fetches the bytes of a file into a string. The file
 * cases are built in a temporary folder, and the last step passes one of them to JsonReader to
 * show that the same message comes through.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/TempFolder.hpp"
#include "engine/base/FileReader.hpp"
#include "engine/base/JsonReader.hpp"

using namespace eng;
using qmtest::TempFolder;

// Whatever the JSON library objects to comes back as an error with the line where it knows one,
// never as an exception.
TEST(JsonReader, AnythingTheLibraryRefusesIsAnErrorNotAnException) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"bad syntax on line 3", "{\n  \"a\": 1,\n  \"b\": }", "line 3: not valid JSON"},
        {"cut short", "{\"a\": [1, 2", "line 1: not valid JSON"},
        {"a number too large for a double", "{\"a\": 1e400}", "not valid JSON"},
        {"a negative one", "[-1e400]", "not valid JSON"},
        {"not UTF-8", "\"\xff\"", "not valid JSON"},
        {"empty", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::optional<nlohmann::json> parsed;
        EXPECT_NO_THROW(parsed = JsonReader::Parse(c.text, error));
        EXPECT_FALSE(parsed.has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    const auto parsed = JsonReader::Parse("{\"a\": 1e300, \"b\": 18446744073709551615}", error);
    ASSERT_TRUE(parsed.has_value()) << error;
    // This is 2^64 - 1, the largest unsigned 64-bit value. A double has 53 bits of precision and
    // would round it, so the number must have stayed an integer.
    EXPECT_EQ((*parsed)["b"].get<std::uint64_t>(), 18446744073709551615u);
}

TEST(JsonReader, GuardTurnsAWrongKindOfValueIntoAnError) {
    const auto doc = nlohmann::json::parse(R"({"n": "seven"})");
    std::string error;
    const int n = JsonReader::Guard([&] { return doc.at("n").get<int>(); }, error, -1);
    EXPECT_EQ(n, -1);
    EXPECT_NE(error.find("wrong kind"), std::string::npos) << error;
    // A missing key makes at() throw before get() is reached, and the guard again returns the
    // fallback it was given.
    EXPECT_EQ(JsonReader::Guard([&] { return doc.at("missing").get<int>(); }, error, -2), -2);
}

// Only regular files are read, and only up to the cap: nothing here may hang or grow memory.
TEST(FileReader, ReadsRegularFilesOnlyAndUpToTheCap) {
    TempFolder dir;
    const auto fifo = dir / "fifo.json";
    // Opening a FIFO for reading normally blocks until a writer turns up, and here none ever does.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    std::filesystem::create_directory(dir / "folder.json");
    const std::string small = dir.Write("small.json", std::string(100, 'x'));
    const std::string large = (dir / "large.json").string();
    std::ofstream(large, std::ios::binary).close();
    // One byte over the cap, set by resizing so that the test need not write 16 MB.
    std::filesystem::resize_file(large, FileReader::kMaxBytes + 1);

    struct Case {
        std::filesystem::path path;
        std::size_t cap;
        const char* error;
    };
    const std::vector<Case> cases = {
        {fifo, FileReader::kMaxBytes, "is not a regular file"},
        {dir / "zero.json", FileReader::kMaxBytes, "is not a regular file"},
        {dir / "folder.json", FileReader::kMaxBytes, "is not a regular file"},
        {dir / "missing.json", FileReader::kMaxBytes, "cannot be opened"},
        {large, FileReader::kMaxBytes, "is larger than 16384 KB"},
        {small, 99, "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Filled beforehand to prove that a failed read empties the string.
        std::string text = "left over";
        std::string error;
        EXPECT_FALSE(FileReader::Read(c.path, text, error, c.cap));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(text.empty());
    }
    std::string text;
    std::string error;
    // The cap is inclusive: 100 bytes pass a cap of 100 and fail one of 99.
    ASSERT_TRUE(FileReader::Read(small, text, error, 100)) << error;
    EXPECT_EQ(text, std::string(100, 'x'));

    const auto viaJson = JsonReader::ReadFile(fifo, error);
    EXPECT_FALSE(viaJson.has_value());
    EXPECT_EQ(error, "is not a regular file");
}
