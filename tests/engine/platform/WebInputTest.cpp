// The page's events, as its handlers record them, reach the game as the desktop's do: keys by
// their place on the board, the first finger as the pointer, lifecycle changes once each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/web/PageQuery.hpp"
#include "engine/platform/web/WebInput.hpp"

using namespace eng;

namespace {

// The picture (384 x 216) shown twice as large on a 768 x 432 canvas, no bars.
const Letterbox kBox = FitPicture(768, 432, 384, 216);
constexpr Vector2Int kPicture{384, 216};

WebEvent Touch(WebEvent::Kind t_Kind, long t_Id, float t_X, float t_Y) {
    return {t_Kind, t_Kind != WebEvent::Kind::TouchUp, Key::None, t_Id, {t_X, t_Y}};
}

struct Page {
    WebInput web;
    Input input;
    std::vector<AppEvent> events;
    void Send(const std::vector<WebEvent>& t_Events) {
        input.ClearEdges();
        events.clear();
        web.Apply(t_Events, input, events, kBox, kPicture);
    }
};

TEST(WebInput, KeysAreReadByTheirPlaceOnTheBoard) {
    EXPECT_EQ(KeyFromCode("KeyW"), Key::W);
    EXPECT_EQ(KeyFromCode("ArrowLeft"), Key::Left);
    EXPECT_EQ(KeyFromCode("NumpadEnter"), Key::KeypadEnter);
    EXPECT_EQ(KeyFromCode("Numpad2"), Key::Num2);
    EXPECT_EQ(KeyFromCode("Space"), Key::Space);
    EXPECT_EQ(KeyFromCode("KeyK"), Key::K);
    EXPECT_EQ(KeyFromCode("Semicolon"), Key::None);
    EXPECT_EQ(KeyFromCode(""), Key::None);
}

TEST(WebInput, OnlyAKeyPutDownWithCtrlOrMetaHeldIsTheBrowsers) {
    const struct {
        const char* code;
        bool down, ctrl, meta, browsers;
    } cases[] = {
        {"KeyR", true, true, false, true},          // reload
        {"KeyW", true, false, true, true},          // close the tab
        {"KeyR", true, false, false, false},        // a plain key
        {"ControlLeft", true, true, false, false},  // Ctrl itself may be a game key
        {"ControlRight", true, true, false, false},  {"MetaLeft", true, false, true, false},
        {"ArrowRight", false, true, false, false},  // let go while Ctrl is held: never left held
        {"ControlLeft", false, false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBrowserShortcut(c.code, c.down, c.ctrl, c.meta), c.browsers)
            << c.code << (c.down ? " down" : " up") << (c.ctrl ? " ctrl" : "") << (c.meta ? " meta" : "");
}

// KeyboardEvent.key names a key that types nothing by a word; only a single printable character
// is typed, and never with Ctrl or Meta held (a shortcut).
TEST(WebInput, OnlyAKeyThatTypesOnePrintableCharacterIsTyped) {
    const struct {
        const char* key;
        bool ctrl;
        const char* typed;
    } cases[] = {
        {"a", false, "a"},        {"A", false, "A"},    {":", false, ":"},
        {" ", false, " "},        {"Shift", false, ""}, {"Enter", false, ""},
        {"Backspace", false, ""}, {"c", true, ""},      {"\xc3\xa9", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedCharacter(c.key, c.ctrl, false), c.typed) << c.key;
    Page page;
    page.Send(
        {{WebEvent::Kind::Text, true, Key::None, 0, {}, "n"}, {WebEvent::Kind::Text, true, Key::None, 0, {}, "o"}});
    EXPECT_EQ(page.input.TypedText(), "no");
    page.Send({});
    EXPECT_EQ(page.input.TypedText(), "") << "typed text lasts one frame";
}

TEST(WebInput, TheStandardGamepadLayoutGivesTheGamesButtons) {
    EXPECT_EQ(PadButtonFromStandardIndex(0), PadButton::South);
    EXPECT_EQ(PadButtonFromStandardIndex(1), PadButton::East);
    EXPECT_EQ(PadButtonFromStandardIndex(9), PadButton::Start);
    EXPECT_EQ(PadButtonFromStandardIndex(15), PadButton::DpadRight);
    EXPECT_EQ(PadButtonFromStandardIndex(6), PadButton::None);  // a trigger
    EXPECT_EQ(PadButtonFromStandardIndex(-1), PadButton::None);
}

TEST(WebInput, TheFirstFingerDownIsThePointerInGamePixels) {
    Page page;
    page.Send({Touch(WebEvent::Kind::TouchDown, 7, 100, 50), Touch(WebEvent::Kind::TouchDown, 8, 700, 400)});
    EXPECT_TRUE(page.input.PointerDown());
    EXPECT_EQ(page.input.PointerPosition(), Vector2(50, 25));
    // The second finger is a touch of its own, so two controls can be held at once.
    ASSERT_EQ(page.input.ExtraTouches().size(), 1u);
    EXPECT_EQ(page.input.ExtraTouches()[0].id, 8);
    EXPECT_TRUE(page.input.ExtraTouches()[0].down);
    EXPECT_EQ(page.input.ExtraTouches()[0].position, Vector2(350, 200));

    page.Send({Touch(WebEvent::Kind::TouchMove, 8, 600, 300), Touch(WebEvent::Kind::TouchMove, 7, 120, 60)});
    EXPECT_EQ(page.input.PointerPosition(), Vector2(60, 30));
    EXPECT_EQ(page.input.ExtraTouches()[0].position, Vector2(300, 150));

    // The second finger lifting leaves the pointer held.
    page.Send({Touch(WebEvent::Kind::TouchUp, 8, 600, 300)});
    EXPECT_TRUE(page.input.PointerHeld());
    EXPECT_FALSE(page.input.PointerUp());
    ASSERT_EQ(page.input.ExtraTouches().size(), 1u);
    EXPECT_TRUE(page.input.ExtraTouches()[0].up);

    page.Send({Touch(WebEvent::Kind::TouchUp, 7, 120, 60)});
    EXPECT_TRUE(page.input.PointerUp());
    EXPECT_FALSE(page.input.PointerInside());

    // Now the next finger down takes over.
    page.Send({Touch(WebEvent::Kind::TouchDown, 9, 20, 20)});
    EXPECT_TRUE(page.input.PointerDown());
    EXPECT_EQ(page.input.PointerPosition(), Vector2(10, 10));
}

TEST(WebInput, TheMouseWaitsWhileAFingerSteersThePointer) {
    Page page;
    page.Send({Touch(WebEvent::Kind::TouchDown, 1, 100, 100), {WebEvent::Kind::Mouse, false, Key::None, 0, {0, 0}}});
    EXPECT_TRUE(page.input.PointerHeld());
    EXPECT_EQ(page.input.PointerPosition(), Vector2(50, 50));
}

TEST(WebInput, AHiddenTabPausesAndFocusChangesAreReportedOnceEach) {
    Page page;
    const WebEvent hide{WebEvent::Kind::Hidden, true, Key::None, 0, {}};
    const WebEvent show{WebEvent::Kind::Hidden, false, Key::None, 0, {}};
    const WebEvent blur{WebEvent::Kind::Focus, false, Key::None, 0, {}};
    const WebEvent focus{WebEvent::Kind::Focus, true, Key::None, 0, {}};
    page.Send({focus, show, blur, blur, hide, hide, show, focus});
    const std::vector<AppEvent> expected{
        {AppEventKind::Focus, false},
        {AppEventKind::Pause, true},
        {AppEventKind::Pause, false},
        {AppEventKind::Focus, true},
    };
    EXPECT_EQ(page.events, expected);
}

TEST(PageQuery, OnlyTheAllowedSettingsOfTheAddressBecomeOptions) {
    struct Case {
        const char* query;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"", {}},
        {"?seed=7", {"--seed", "7"}},
        {"seed=7&scene=Game%20Over", {"--seed", "7", "--scene", "Game Over"}},
        {"?scene=Title+Screen", {"--scene", "Title Screen"}},
        {"?touch", {"--touch"}},
        {"?touch=1&quiet=true", {"--touch", "--quiet"}},
        {"?touch=0", {}},
        {"?data-dir=/etc&seed=1", {"--seed", "1"}},
        {"?--headless&seed=2", {"--seed", "2"}},
        {"?seed", {"--seed", ""}},         // the command line refuses the empty value
        {"?seed=%zz", {"--seed", "%zz"}},  // a broken escape stays as written
        {"&&seed=3&", {"--seed", "3"}},
        {"?daily&date=2027-01-04", {"--daily", "--date", "2027-01-04"}},
        {"?replay=/api/runs/3/recording&seed=4", {"--seed", "4"}},  // the page fetches the recording
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("query \"") + c.query + "\"");
        EXPECT_EQ(ArgumentsFromPageQuery(c.query), c.args);
    }
}

// A page that plays a recording keeps only what leaves the run alone, and plays it from the one
// scratch file, whatever the address said; without the replay the same page opens the title.
TEST(PageQuery, AReplayKeepsOnlyTheSettingsThatLeaveTheRunAlone) {
    const std::vector<std::string> page =
        ArgumentsFromPageQuery("?seed=--fps&class=HUNTER&touch&fps=30&scene=Game%20Over&quiet&frames=90&daily");
    const std::vector<std::string> replay = WithReplay(page, "/replay/recording.txt");
    const std::vector<std::string> expected{
        "--fps", "30", "--quiet", "--frames", "90", "--replay", "/replay/recording.txt"};
    EXPECT_EQ(replay, expected);
    const std::vector<std::string> title{"--fps", "30", "--quiet", "--frames", "90"};
    EXPECT_EQ(WithoutReplay(replay), title);
}

}  // namespace
