/*
 * Checks the way from sprite text to sprites looked up by name. The parser tests feed strings to
 * SpriteLoader::Parse and compare pixels, pivots and logged faults. The library tests load folders
 * into a SpriteLibrary, then query it by relative path without the extension. LogCapture stands
 * beside the calls that may log, so a test can demand one exact message or none. Each test builds
 * its own library and text, so they share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteLoader.hpp"

using namespace eng;
using render_test::TempFolder;

namespace {

TEST(SpriteFile, ReadsHeaderTonesClearPixelsAndRowEnds) {
    // The text mixes what the parser must skip or strip: a comment line, a trailing comment, a
    // blank line before the pixels and a carriage return. The bar in the second row ends it after
    // four pixels, keeping its two trailing spaces visible, and doesn't count towards the width.
    const std::string text =
        "// a small crate\n"
        "sprite 4 3      # width height\n"
        "pivot 1 0\n"
        "tone + 128\n"
        "ppu 8\n"
        "\n"
        "#..#\r\n"
        "#+  |\n"
        "####\n";
    const SpriteLoadResult r = SpriteLoader::Parse(text, "crate", "crate.sprite");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.sprites.size(), 1u);
    const Sprite& s = r.sprites[0];
    EXPECT_EQ(s.name, "crate");
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.height, 3);
    EXPECT_EQ(s.pivot, Vector2(1, 0));
    EXPECT_FLOAT_EQ(s.pixelsPerUnit, 8.0f);
    // Pixels run row by row from the top, so index 5 is the '+' at column 1 of the second row,
    // mapped to 128 by the tone line. The two spaces after it get luminance 0 and alpha 0, so only
    // alpha tells them from a dark pixel.
    EXPECT_EQ(s.luminance, (std::vector<std::uint8_t>{0, 255, 255, 0, 0, 128, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.alpha, (std::vector<std::uint8_t>{255, 255, 255, 255, 255, 255, 0, 0, 255, 255, 255, 255}));

    // Without a pivot the sprite's centre is its pivot.
    const SpriteLoadResult centred = SpriteLoader::Parse("sprite 3 2\n###\n...\n", "c", "c.sprite");
    ASSERT_TRUE(centred.ok);
    EXPECT_EQ(centred.sprites[0].pivot, Vector2(1.5f, 1.0f));
}

TEST(SpriteFile, SheetFramesAreNumberedInOrder) {
    // A '#' after the word frame starts a comment, while in a pixel row it is a dark pixel. Blank
    // and comment lines are accepted between frames.
    const std::string text =
        "sprite 2 2\n"
        "frame\n##\n..\n"
        "frame   # the second\n#.\n.#\n"
        "\n// a clear top row needs its closing bar\nframe\n  |\n.#\n";
    const SpriteLoadResult r = SpriteLoader::Parse(text, "walk", "walk.sprite");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.sprites.size(), 3u);
    EXPECT_EQ(r.sprites[0].name, "walk#0");
    EXPECT_EQ(r.sprites[2].name, "walk#2");
    EXPECT_EQ(r.sprites[1].luminance, (std::vector<std::uint8_t>{0, 255, 255, 0}));
    EXPECT_EQ(r.sprites[2].alpha, (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST(SpriteFile, EveryFaultNamesFileAndLineAndYieldsNothing) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Messages count rows and columns from 1 but frames from 0. A frame cut short by the end of
    // the text is reported at its last row, one cut short by another frame at that later frame
    // line.
    const Case cases[] = {
        {"sprit 2 2\n##\n##\n", 1, "unknown header word 'sprit'"},
        {"sprite 2 2\npivto 1 1\n##\n##\n", 2, "unknown header word 'pivto'"},
        {"##\n##\n", 1, "must begin with 'sprite"},
        {"sprite two 2\n", 1, "needs a width and a height"},
        {"sprite 0 5\n", 1, "outside 1..4096"},
        {"sprite 3 2\n###\n##\n", 3, "row 2 of frame 0 has 2 characters, expected 3"},
        {"sprite 3 2\n###\n####\n", 3, "has 4 characters, expected 3"},
        {"sprite 2 3\n##\n##\n", 3, "frame 0 ends after 2 of 3 rows"},
        {"sprite 2 2\nframe\n##\nframe\n##\n##\n", 4, "frame 0 has only 1 of 2 rows"},
        {"sprite 2 2\n##\n\n", 3, "is empty"},
        {"sprite 2 2\n#x\n##\n", 2, "unknown character 'x' in column 2"},
        {"sprite 2 2\n#\t\n##\n", 2, "unknown character code 9"},
        {"sprite 2 2\ntone # 100\n", 2, "reserved"},
        {"sprite 2 2\ntone x 300\n", 2, "not 0..255"},
        {"sprite 2 2\ntone x 10\ntone x 20\n", 3, "given twice"},
        {"sprite 2 2\n##\n##\npivot 1 1\n", 4, "must come before the first frame"},
        {"sprite 2 2\n##\n##\n##\n", 4, "expected 'frame' or the end of the file"},
        {"sprite 2 2\n", 1, "no pixel rows"},
        {"sprite 2 2\nppu 0\n##\n##\n", 2, "'ppu' needs one number above 0"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one line below from including earlier
        // cases.
        LogCapture cap;
        const SpriteLoadResult r = SpriteLoader::Parse(c.text, "bad", "tiles/bad.sprite");
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_TRUE(r.sprites.empty());
        ASSERT_EQ(cap.Lines().size(), 1u) << c.text;
        const std::string& line = cap.Lines()[0].text;
        EXPECT_EQ(cap.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(line.find("tiles/bad.sprite:" + std::to_string(c.line) + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
}

TEST(SpriteLibraryFolder, LoadsByRelativeNameAndBrokenFilesShowThePlaceholder) {
    TempFolder dir;
    dir.Write("tiles/wall.sprite", "sprite 2 1\n#.\n");
    dir.Write("walk.sprite", "sprite 1 1\nframe\n#\nframe\n.\nframe\n#\n");
    dir.Write("broken.sprite", "sprite 2 2\n##\n");
    dir.Write("notes.txt", "not a sprite");
    SpriteLibrary lib;
    LogCapture cap;
    // The result counts files that failed: broken.sprite is one, and notes.txt is passed over
    // without counting.
    EXPECT_EQ(lib.LoadFolder(dir.Path().string()), 1);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "broken.sprite:2: "));
    EXPECT_EQ(lib.size(), 4u);  // the wall and three frames

    ASSERT_NE(lib.Find("tiles/wall"), nullptr);
    EXPECT_EQ(lib.Find("tiles/wall")->width, 2);
    const auto frames = lib.Frames("walk");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1]->name, "walk#1");
    EXPECT_EQ(lib.Get("walk"), frames[0]);  // a sheet by its own name is its first frame
    EXPECT_EQ(lib.Frames("tiles/wall"), (std::vector<const Sprite*>{lib.Find("tiles/wall")}));

    // Drops the loading error so the counts below cover lookups only.
    cap.clear();
    EXPECT_EQ(lib.Find("broken"), nullptr);
    EXPECT_EQ(lib.Get("broken"), lib.Placeholder());
    // The repeated call is deliberate: a second miss of the same name must not warn again.
    EXPECT_EQ(lib.Get("broken"), lib.Placeholder());
    EXPECT_EQ(lib.Frames("missing"), (std::vector<const Sprite*>{lib.Placeholder()}));
    EXPECT_EQ(cap.Count("\"broken\""), 1u);  // one warning per name
    EXPECT_EQ(cap.Count("\"missing\""), 1u);

    // A folder that doesn't exist counts as one failure.
    EXPECT_EQ(lib.LoadFolder((dir.Path() / "nowhere").string()), 1);
}

TEST(SpriteLibraryFolder, ReplacingASpriteKeepsItsAddress) {
    SpriteLibrary lib;
    Sprite a;
    a.name = "hero";
    a.width = 1;
    a.height = 1;
    a.luminance = {0};
    a.alpha = {255};
    const Sprite* first = lib.Add(a);
    a.luminance = {255};
    // Adding under an existing name overwrites the sprite in place, so pointers handed out earlier
    // stay valid and show the new pixels.
    EXPECT_EQ(lib.Add(a), first);
    EXPECT_EQ(first->luminance[0], 255);

    // The placeholder: a dark box with both diagonals over light.
    const Sprite& p = *lib.Placeholder();
    ASSERT_EQ(p.width, 16);
    EXPECT_EQ(p.LuminanceAt(0, 7), 0);
    EXPECT_EQ(p.LuminanceAt(5, 5), 0);
    // On the second diagonal x + y is 15, as in 10 + 5; the last probe, (7, 3), lies on neither
    // diagonal nor the border.
    EXPECT_EQ(p.LuminanceAt(10, 5), 0);
    EXPECT_EQ(p.LuminanceAt(7, 3), 255);
}

TEST(SpriteLibraryFolder, GameSpritesAllLoad) {
    SpriteLibrary lib;
    LogCapture cap;
    EXPECT_EQ(lib.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/sprites"), 0);
    // Even a warning fails this test, not just a file that can't be read.
    EXPECT_TRUE(cap.Lines().empty());
    for (const char* name : {"tiles/wall", "tiles/floor", "props/crate"}) {
        const Sprite* s = lib.Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->width, 16);
        EXPECT_EQ(s->height, 16);
    }
}

}  // namespace
