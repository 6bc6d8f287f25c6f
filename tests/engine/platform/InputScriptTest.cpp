/*
 * Turns script text into ScriptEvents and checks their frame, kind and values, their order, and
 * the messages for lines that cannot be read. A bad line goes to Errors while the good lines
 * around it still become Events, so a caller has to look at both. Load puts file reading in front
 * of the same parsing and reports an unreadable file through its error string and an empty
 * optional. Line goes the other way and writes an event back as script text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.hpp"
#include "engine/platform/headless/InputScript.hpp"

using namespace eng;
using Kind = ScriptEvent::Kind;

TEST(InputScript, ReadsEveryKindOfLine) {
    // Ten lines carry an event. The comment line, the blank line, the trailing comment and the
    // \r\n ending must add neither an event nor an error.
    const InputScript s = InputScript::Parse(
        "# a comment line\n"
        "\n"
        "3 key down Up   # trailing comment\n"
        "4 key up space\n"
        "5 pointer down 100 50\n"
        "6 pointer move 7.5 8\n"
        "7 pointer up\n"
        "8 pad down South\n"
        "9 pad stick -1 0.5\r\n"
        "10 focus false\n"
        "11 pause true\n"
        "12 quit\n",
        "s.txt");
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(s.Errors().empty()) << s.Errors().front();
    const auto& e = s.Events();
    // This has to be an ASSERT: with fewer events the indexes below would read past the end.
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[0].frame, 3);
    EXPECT_EQ(e[0].kind, Kind::Key);
    EXPECT_EQ(e[0].key, Key::Up);
    EXPECT_TRUE(e[0].value);
    // The script spells this key in lower case, and it still names Key::Space.
    EXPECT_EQ(e[1].key, Key::Space);
    EXPECT_FALSE(e[1].value);
    EXPECT_EQ(e[2].kind, Kind::Pointer);
    EXPECT_TRUE(e[2].value);
    EXPECT_TRUE(e[2].hasPosition);
    EXPECT_EQ(e[2].position, Vector2(100, 50));
    EXPECT_EQ(e[3].kind, Kind::PointerMove);
    EXPECT_EQ(e[3].position, Vector2(7.5f, 8));
    EXPECT_EQ(e[4].kind, Kind::Pointer);
    EXPECT_FALSE(e[4].value);
    // A release line has no coordinates, and hasPosition says so; position holds nothing from the
    // script then.
    EXPECT_FALSE(e[4].hasPosition);
    EXPECT_EQ(e[5].button, PadButton::South);
    EXPECT_EQ(e[6].kind, Kind::PadStick);
    EXPECT_EQ(e[6].position, Vector2(-1, 0.5f));
    EXPECT_EQ(e[7].kind, Kind::Focus);
    EXPECT_FALSE(e[7].value);
    EXPECT_EQ(e[8].kind, Kind::Pause);
    EXPECT_TRUE(e[8].value);
    EXPECT_EQ(e[9].kind, Kind::Quit);
}

TEST(InputScript, BadLinesAreReportedWithFileAndLineAndSkipped) {
    // A reason is a fragment the message must contain, not the whole text. Two cases are easy to
    // lose: nan is neither below -1 nor above 1, so a check for values outside the range would let
    // it in, and %0A is a well-formed escape that is still refused because it stands for a line
    // feed.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"x key down Up", "frame number"},
        {"-1 key down Up", "frame number"},
        {"9223372036854775807 key down Up", "frame number"},
        {"5", "no event"},
        {"5 jump", "unknown event \"jump\""},
        {"5 key down Banana", "unknown key \"Banana\""},
        {"5 key press Up", "key down NAME"},
        {"5 key down", "key down NAME"},
        {"5 pad down Triangle", "unknown pad button"},
        {"5 pad stick 2 0", "-1..1"},
        {"5 pointer down 10", "X Y"},
        {"5 pointer down ten 20", "two numbers"},
        {"5 pointer wiggle", "unknown pointer action"},
        {"5 focus maybe", "focus true"},
        {"5 quit now", "nothing after"},
        {"5 pad stick nan 0", "-1..1"},
        {"5 delta 0", "frame step"},
        {"5 delta 2", "frame step"},
        {"5 delta", "frame step"},
        {"5 text", "text CHARACTERS"},
        {"5 text a%2", "text CHARACTERS"},
        {"5 text a%zz", "text CHARACTERS"},
        {"5 text %0A", "text CHARACTERS"},
    };
    for (const auto& c : cases) {
        // The bad line is the second of three, which gives the expected "play.txt:2: " and shows
        // that reading goes on after it.
        const std::string text = std::string("1 key down Up\n") + c.line + "\n2 key up Up\n";
        const InputScript s = InputScript::Parse(text, "play.txt");
        ASSERT_EQ(s.Errors().size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(s.Errors()[0].rfind("play.txt:2: ", 0), 0u) << s.Errors()[0];
        EXPECT_NE(s.Errors()[0].find(c.reason), std::string::npos) << c.line << " -> " << s.Errors()[0];
        EXPECT_EQ(s.Events().size(), 2u) << "the good lines around a bad one still count: " << c.line;
    }
}

// A space, a "#" and a "%" would end the word or start a comment, so a text line escapes them;
// what a line writes reads back as the same characters.
TEST(InputScript, TypedTextIsEscapedWhereTheScriptWouldMisreadItAndReadsBack) {
    const InputScript s = InputScript::Parse("4 text Ann%20Lee%23%25x\n5 text http://h:80\n");
    ASSERT_TRUE(s.Errors().empty()) << s.Errors().front();
    ASSERT_EQ(s.Events().size(), 2u);
    EXPECT_EQ(s.Events()[0].kind, Kind::Text);
    EXPECT_EQ(s.Events()[0].text, "Ann Lee#%x");
    EXPECT_EQ(s.Events()[1].text, "http://h:80");
    // Writing escapes the same three characters again: space as %20, # as %23 and % as %25. The
    // address in the second event passes unescaped, as its colons and slashes mean nothing to the
    // script.
    EXPECT_EQ(InputScript::Line(s.Events()[0]), "4 text Ann%20Lee%23%25x");
    EXPECT_EQ(InputScript::Parse(InputScript::Line(s.Events()[1])).Events().at(0).text, "http://h:80");
}

TEST(InputScript, EventsComeInFrameOrderKeepingFileOrderWithinAFrame) {
    // Frame 0 stands last in the text and must come first. The two lines of frame 2 must keep
    // their order, or the key would be released before it is pressed.
    const InputScript s = InputScript::Parse("9 key down A\n2 key down E\n2 key up E\n0 key down C\n");
    ASSERT_EQ(s.Events().size(), 4u);
    EXPECT_EQ(s.Events()[0].key, Key::C);
    EXPECT_EQ(s.Events()[1].key, Key::E);
    EXPECT_TRUE(s.Events()[1].value);
    EXPECT_FALSE(s.Events()[2].value);
    EXPECT_EQ(s.Events()[3].key, Key::A);
}

TEST(InputScript, LoadReadsAFileAndRefusesAMissingOne) {
    TempFolder tmp;
    {
        // The inner scope closes the stream, so the text is on disk before Load opens the file.
        std::ofstream f(tmp.File("in.txt"));
        f << "1 key down W\nbad line\n";
    }
    std::string error;
    const auto loaded = InputScript::Load(tmp.File("in.txt"), error);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Events().size(), 1u);
    ASSERT_EQ(loaded->Errors().size(), 1u);
    EXPECT_NE(loaded->Errors()[0].find(tmp.File("in.txt") + ":2:"), std::string::npos);

    EXPECT_FALSE(InputScript::Load(tmp.File("missing.txt"), error).has_value());
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    // Some systems open a folder as a stream and fail only when reading from it, so a successful
    // open is not enough.
    EXPECT_FALSE(InputScript::Load(tmp.Path().string(), error).has_value()) << "a folder is not a script";
}
