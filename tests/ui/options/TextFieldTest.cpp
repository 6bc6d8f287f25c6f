// The editing rules of the leaderboard's name and address, as a player types them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "ui/options/TextField.hpp"

namespace {

using qm::TextField;
using qm::TextFieldKind;
using Outcome = TextField::Outcome;

// One frame of keys: "<" is a Backspace, "\n" a Return and "\x1b" an Escape; anything else is typed.
Outcome Press(TextField& t_Field, const std::string& t_Keys) {
    // Stays the result when t_Keys is empty, since no Step runs then.
    Outcome outcome = Outcome::Editing;
    for (const char c : t_Keys) {
        const std::string typed(1, c);
        qm::TextFieldKeys keys;
        if (c == '<')
            keys.backspace = true;
        else if (c == '\n')
            keys.keep = true;
        else if (c == '\x1b')
            keys.cancel = true;
        else
            keys.typed = typed;
        // Each character gets its own Step and overwrites the outcome before it, so a Return or
        // Escape must come last in t_Keys for its result to reach the caller.
        outcome = t_Field.Step(keys);
    }
    return outcome;
}

TEST(TextField, KeysMakeTheTextAPlayerExpects) {
    // "Bo" with "b<<x" goes Bob, Bo, B, Bx. Six Backspaces on "Kept" run two past the empty text
    // without harm, and the empty name is then refused, while an emptied address is kept. The
    // alphabet is cut after t, the 20th letter. The literal with \x7f is split in two because the
    // c after it would be read as another hex digit.
    const struct {
        TextFieldKind kind;
        const char* start;
        std::string keys;
        const char* value;  // kept after the keys
        Outcome last;
    } cases[] = {
        {TextFieldKind::Name, "", "Ann\n", "Ann", Outcome::Kept},
        {TextFieldKind::Name, "Bo", "b<<x\n", "Bx", Outcome::Kept},
        {TextFieldKind::Name, "Kept", "<<<<<<\n", "Kept", Outcome::Refused},
        {TextFieldKind::Name, "Kept", "Other\x1b", "Kept", Outcome::Cancelled},
        {TextFieldKind::Name, "", "  Ann Lee  \n", "Ann Lee", Outcome::Kept},
        {TextFieldKind::Name, "", "   \n", "", Outcome::Refused},
        {TextFieldKind::Name, "", "abcdefghijklmnopqrstuvwxyz\n", "abcdefghijklmnopqrst", Outcome::Kept},
        {TextFieldKind::Name, "",
         "a\tb\x7f"
         "c\n",
         "abc", Outcome::Kept},
        {TextFieldKind::Address, "", "http://127.0.0.1:8080\n", "http://127.0.0.1:8080", Outcome::Kept},
        {TextFieldKind::Address, "", "http://board.example/\n", "http://board.example", Outcome::Kept},
        {TextFieldKind::Address, "", "http://a b?c=1\n", "http://abc1", Outcome::Kept},
        {TextFieldKind::Address, "http://old:1", "<<<<<<<<<<<<\n", "", Outcome::Kept},
        {TextFieldKind::Address, "", "board:8080\n", "", Outcome::Refused},
        {TextFieldKind::Address, "", "http://h:99999\n", "", Outcome::Refused},
        {TextFieldKind::Address, "", "http://h/path\n", "", Outcome::Refused},
    };
    for (const auto& c : cases) {
        TextField field(c.kind, c.start);
        field.Begin();
        EXPECT_EQ(Press(field, c.keys), c.last) << c.keys;
        // A refused or cancelled edit leaves the value the field started with, so the draft must
        // stay apart from it until it is kept.
        EXPECT_EQ(field.Value(), c.value) << c.keys;
        // Refusal is the one outcome here that leaves the field open, and the next check ties the
        // problem text to it.
        EXPECT_EQ(field.Editing(), c.last == Outcome::Refused) << c.keys;
        EXPECT_EQ(field.Problem().empty(), c.last != Outcome::Refused) << c.keys;
    }
}

TEST(TextField, ARefusedDraftStaysToBeMendedAndTheCaretFollowsIt) {
    TextField field(TextFieldKind::Address, "");
    EXPECT_EQ(field.Shown(true, "Off"), "Off");
    field.Begin();
    EXPECT_EQ(Press(field, "http//h\n"), Outcome::Refused);
    EXPECT_EQ(field.Problem(), "Write it as http://host:port");
    // The first argument turns the caret on. When off, a space takes its place, so the text keeps
    // its length.
    EXPECT_EQ(field.Shown(true, "Off"), "http//h_");
    EXPECT_EQ(field.Shown(false, "Off"), "http//h ");
    // The three Backspaces take "//h" off the refused draft, leaving "http" for "://h:9" to
    // complete.
    EXPECT_EQ(Press(field, "<<<://h:9\n"), Outcome::Kept);
    EXPECT_EQ(field.Value(), "http://h:9");
    EXPECT_EQ(field.Shown(true, "Off"), "http://h:9");
}

TEST(TextField, TheInputKeepsOnlyPrintableTypedCharactersForOneFrame) {
    eng::Input input;
    // The newline, the \x01 and both bytes of the accented letter are dropped, while the space and
    // the tilde, the last printable ASCII character, stay.
    input.AddTypedText("Ann\n\x01\xc3\xa9 Lee~");
    EXPECT_EQ(input.TypedText(), "Ann Lee~");
    input.ClearEdges();
    EXPECT_EQ(input.TypedText(), "");
}

}  // namespace
