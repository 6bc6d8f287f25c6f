/*
 * Checks palettes from JSON text up to a folder of files. The loader turns text into a table from
 * luminance to colour, and a fault gives one warning and the grey ramp instead of an error the
 * caller must handle. The library loads a folder of such files, counts the faulty ones and answers
 * lookups by name, falling back to the default palette. Log lines are captured throughout, because
 * the warnings are part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "TempFolder.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/Palette.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/PaletteLoader.hpp"

using namespace eng;
using render_test::TempFolder;

namespace {

// The same values as the hex strings in the first test's JSON, where the light tone is in capitals
// to show that either case is read.
constexpr Color kDark{0x1b, 0x1b, 0x2f, 255};
constexpr Color kLight{0xe8, 0xe1, 0xc8, 255};
constexpr Color kMid{0x45, 0x40, 0x5e, 255};

// Both ends of a mid range belong to it: 63 is still dark, 64 and 127 take the mid colour, and 128
// is light again.
TEST(PaletteFile, TwoTonesAndMidRangesColourThePicture) {
    const std::string json = R"({"name": "city", "dark": "#1b1b2f", "light": "#E8E1C8",
                                 "mid": [{"from": 64, "to": 127, "color": "#45405e"}]})";
    LogCapture cap;
    const PaletteLoadResult r = PaletteLoader::Parse(json, "city", "palettes/city.json");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(cap.Lines().empty());
    const Palette& p = r.palette;
    EXPECT_EQ(p.Name(), "city");
    EXPECT_EQ(p.GetPixel(128, 0), kLight);  // the primary colour
    EXPECT_EQ(p.GetPixel(63), kDark);
    EXPECT_EQ(p.GetPixel(64), kMid);
    EXPECT_EQ(p.GetPixel(127), kMid);
    EXPECT_EQ(p.GetPixel(255), kLight);

    // One pixel for each band, plus the top value, so that Apply is checked against the same table
    // as GetPixel. The image starts empty and Apply gives it its size.
    Framebuffer fb(4, 1);
    fb.Set(0, 0, 0);
    fb.Set(1, 0, 100);
    fb.Set(2, 0, 128);
    fb.Set(3, 0, 255);
    Image out;
    p.Apply(fb, out);
    ASSERT_EQ(out.width, 4);
    EXPECT_EQ(out.At(0, 0), kDark);
    EXPECT_EQ(out.At(1, 0), kMid);
    EXPECT_EQ(out.At(2, 0), kLight);
    EXPECT_EQ(out.At(3, 0), kLight);
}

// Each case holds one fault and must give exactly one warning that names the file, the field and
// the fallback.
TEST(PaletteFile, FaultsNameFileAndFieldAndFallBackToTheGreyRamp) {
    struct Case {
        const char* json;
        // Empty when the text fails to parse as a whole, as there is then no field to name.
        const char* field;
        const char* message;
    };
    // Ranges are inclusive, so 10..20 and 20..30 overlap at entry 20. A range of 100..200 is
    // refused because it takes in entry 128, the primary colour. The number 6e357 is beyond what a
    // double can hold, so it fails in parsing, before its field is looked at.
    const Case cases[] = {
        {R"({"light": "#ffffff"})", "\"dark\"", "is missing"},
        {R"({"dark": "#000000", "light": "white"})", "\"light\"", "expected a colour"},
        {R"({"dark": "#00000", "light": "#ffffff"})", "\"dark\"", "expected a colour"},
        {R"({"dark": "#0000zz", "light": "#ffffff"})", "\"dark\"", "expected a colour"},
        {R"({"dark": 12, "light": "#ffffff"})", "\"dark\"", "expected a colour"},
        {R"({"dark": "#000000", "light": "#ffffff", "mid": {}})", "\"mid\"", "expected a list"},
        {R"({"dark": "#000000", "light": "#ffffff", "mid": [{"from": 100, "to": 200, "color": "#777777"}]})",
         "\"mid[0]\"", "covers entry 128"},
        {R"({"dark": "#000000", "light": "#ffffff", "mid": [{"from": 90, "to": 80, "color": "#777777"}]})",
         "\"mid[0]\"", "\"from\" is above \"to\""},
        {R"({"dark": "#000000", "light": "#ffffff", "mid": [{"from": 10, "to": 20, "color": "#777777"},
                                                        {"from": 20, "to": 30, "color": "#888888"}]})",
         "\"mid[1]\"", "overlaps"},
        {R"({"dark": "#000000", "light": "#ffffff", "mid": [{"from": -1, "to": 20, "color": "#777777"}]})",
         "\"mid[0].from\"", "0..255"},
        {R"({"dark": "#000000", "light": "#ffffff", "mid": [{"from": 1, "to": 20}]})", "\"mid[0].color\"",
         "is missing"},
        {R"({"dark": "#000000", "light": "#ffffff", "name": 3})", "\"name\"", "expected a string"},
        {R"(["#000000", "#ffffff"])", "\"(top level)\"", "expected an object"},
        {R"({"dark": "#000000", )", "", "not valid JSON"},
        {R"({"dark": "#000000", "light": "#ffffff", "mid": [{"from": 6e357}]})", "", "number overflow"},
    };
    // A default-built palette is the grey ramp, which makes it the reference for the fallback.
    const Palette grey;
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of one free of earlier warnings.
        LogCapture cap;
        const PaletteLoadResult r = PaletteLoader::Parse(c.json, "swamp", "palettes/swamp.json");
        EXPECT_FALSE(r.ok) << c.json;
        // Stops the test here on an empty capture, since the next line reads the first entry.
        ASSERT_EQ(cap.Lines().size(), 1u) << c.json;
        const LogLine& line = cap.Lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find("palettes/swamp.json"), std::string::npos) << line.text;
        if (*c.field) {
            EXPECT_NE(line.text.find(std::string("field ") + c.field), std::string::npos) << line.text;
        }
        EXPECT_NE(line.text.find(c.message), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("grey ramp"), std::string::npos) << line.text;
        EXPECT_EQ(r.palette.Name(), "swamp");
        // Samples both ends, the primary entry and one dark value; 77 would differ from the ramp
        // if the file's two tones had been partly applied.
        for (int i : {0, 77, 128, 255}) EXPECT_EQ(r.palette.GetPixel(i), grey.GetPixel(i));
    }

    // Harmless oddities load but say so: a name unlike the file's, an unknown field.
    LogCapture cap;
    const PaletteLoadResult odd = PaletteLoader::Parse(
        R"({"name": "swmap", "dark": "#000000", "light": "#ffffff", "lihgt": 1})", "swamp", "s.json");
    EXPECT_TRUE(odd.ok);
    // The name passed by the caller wins over the one in the JSON, so a misspelt name cannot
    // change how the palette is found.
    EXPECT_EQ(odd.palette.Name(), "swamp");
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "\"swmap\""));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "unknown field \"lihgt\""));
}

TEST(PaletteLibraryFolder, GamePalettesLoadDistinctAndLookupsNeverFail) {
    PaletteLibrary lib;
    LogCapture cap;
    // The result is the number of faulty files, not of loaded ones, so 0 is success.
    EXPECT_EQ(lib.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/palettes"), 0);
    EXPECT_TRUE(cap.Lines().empty());
    // The run's palettes, and the high-contrast ones a player may choose in their place.
    const std::set<std::string> expected{
        "default", "city",   "desert", "forest",  "graveyard", "hospital",          "sewers",
        "swamp",   "temple", "tundra", "village", "contrast",  "contrast_inverted", "contrast_amber"};
    const auto names = lib.Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);

    // Each entry is a palette's dark and light tone together. Equal pairs collapse in the set, so
    // its size falls below the number of names if two palettes share both tones.
    std::set<std::tuple<int, int, int, int, int, int>> pairs;
    for (const std::string& name : expected) {
        const Palette* p = lib.Find(name);
        ASSERT_NE(p, nullptr);
        const Color dark = p->GetPixel(0), light = p->GetPixel(128);
        pairs.emplace(dark.r, dark.g, dark.b, light.r, light.g, light.b);
        // Readable one-bit art: the two tones clearly apart (the inverted choice swaps them).
        const int contrast = std::abs((light.r + light.g + light.b) - (dark.r + dark.g + dark.b));
        // The sums run from 0 to 765. Tones of #1b1b2f and #e8e1c8 give 101 and 657, a difference
        // of 556, which passes.
        EXPECT_GT(contrast, 300) << name;
    }
    EXPECT_EQ(pairs.size(), expected.size());  // every level looks its own

    cap.clear();
    // An unknown name gives the default palette itself, not a copy. Asking twice shows that the
    // warning is logged once for a name, not at every lookup.
    EXPECT_EQ(lib.Get("atlantis"), lib.Find("default"));
    EXPECT_EQ(lib.Get("atlantis"), lib.Find("default"));
    EXPECT_EQ(cap.Count("\"atlantis\""), 1u);
}

// A faulty file still takes its place under its file name, so two palettes are stored though one
// failed; the .md file is neither loaded nor counted as a fault.
TEST(PaletteLibraryFolder, BrokenFileIsStoredAsTheGreyRampAndCounted) {
    TempFolder dir;
    dir.Write("good.json", R"({"dark": "#000000", "light": "#ffffff"})");
    dir.Write("bad.json", R"({"dark": "#000000"})");
    dir.Write("readme.md", "ignored");
    PaletteLibrary lib;
    LogCapture cap;
    EXPECT_EQ(lib.LoadFolder(dir.Path().string()), 1);
    ASSERT_NE(lib.Find("bad"), nullptr);
    EXPECT_EQ(lib.Find("bad")->GetPixel(77), Palette().GetPixel(77));
    EXPECT_EQ(lib.Find("good")->GetPixel(128), Color::White());
    EXPECT_EQ(lib.size(), 2u);
    // Without a "default" file the default palette is the grey ramp.
    EXPECT_EQ(lib.DefaultPalette()->GetPixel(200), Palette().GetPixel(200));
}

}  // namespace
