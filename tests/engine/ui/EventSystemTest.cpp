#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"

using namespace eng;
using uitest::UiScene;

namespace {

// A 64 x 48 picture with buttons that write their events into a journal.
struct UiEventSystem : ::testing::Test {
    UiScene s{64, 48};
    std::vector<std::string> journal;

    // x, y, w, h in canvas units (y up); the picture's y is 48 - top edge.
    UIButton& Button(const std::string& t_Name, float t_X, float t_Y, float t_W, float t_H,
                     GameObject* t_Parent = nullptr) {
        GameObject& o = s.Widget(t_Name, t_X, t_Y, t_W, t_H, t_Parent).GetGameObject();
        o.AddComponent<UIImage>();
        UIButton& b = o.AddComponent<UIButton>();
        b.onPointerEnter.Add([this, t_Name] { journal.push_back(t_Name + ".enter"); });
        b.onPointerExit.Add([this, t_Name] { journal.push_back(t_Name + ".exit"); });
        b.onPointerDown.Add([this, t_Name] { journal.push_back(t_Name + ".down"); });
        b.onPointerUp.Add([this, t_Name] { journal.push_back(t_Name + ".up"); });
        b.onClick.Add([this, t_Name] { journal.push_back(t_Name + ".click"); });
        return b;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
    void Key(Key t_Key) {
        s.input.SetKey(t_Key, true);
        s.Step();
        s.input.SetKey(t_Key, false);
        s.Step();
    }
    EventSystem& Events() { return s.world.GetService<EventSystem>(); }
};

// The button covers picture pixels x 10..29, y 28..37.
const Vector2 kOn{20, 33}, kOff{50, 5};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(UiEventSystem, ButtonSequenceIncludingMovingOffWhileHeld) {
    Button("B", 10, 10, 20, 10);
    s.Pointer(kOff, false);
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"B.enter"}));
    s.Pointer(kOn, true);
    EXPECT_EQ(Take(), (Journal{"B.down"}));
    s.Pointer(kOff, true);  // slide off while holding: no click on release
    s.Pointer(kOff, false);
    EXPECT_EQ(Take(), (Journal{"B.exit", "B.up"}));

    s.Pointer(kOn, true);   // press from nothing onto the button in one frame
    s.Pointer(kOff, true);  // off and back on while held: the release still clicks
    s.Pointer(kOn, true);
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"B.enter", "B.down", "B.exit", "B.enter", "B.up", "B.click"}));
}

TEST_F(UiEventSystem, TapBetweenTwoFramesStillClicks) {
    Button("B", 10, 10, 20, 10);
    s.input.SetPointerInside(true);
    s.input.SetPointer(kOn, true);
    s.input.SetPointer(kOn, false);
    s.Step();
    EXPECT_EQ(Take(), (Journal{"B.enter", "B.down", "B.up", "B.click"}));
}

TEST_F(UiEventSystem, NonInteractableGroupBlocksClicksButReleasesWhatItStarted) {
    GameObject& panel = s.Widget("Panel", 0, 0, 64, 48).GetGameObject();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    UIButton& b = Button("B", 10, 10, 20, 10, &panel);
    group.SetInteractable(false);
    EXPECT_FALSE(b.IsInteractable());
    s.Pointer(kOn, false);
    s.Pointer(kOn, true);
    s.Pointer(kOn, false);
    EXPECT_TRUE(Take().empty()) << "no enter, down or click while the group is not interactable";

    group.SetInteractable(true);
    s.Pointer(kOn, true);
    group.SetInteractable(false);  // switched off mid-press: the up is still owed, the click is not
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"B.down", "B.up"}));
    b.Click();
    EXPECT_TRUE(Take().empty());
}

TEST_F(UiEventSystem, TopMostWidgetTakesThePointerAndBlocksWhatIsUnder) {
    Button("Under", 10, 10, 20, 10);
    Button("Over", 15, 10, 20, 10);  // a later sibling draws, and is touched, on top
    s.Pointer(kOn, true);
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"Over.enter", "Over.down", "Over.up", "Over.click"}));

    // A plain panel on top catches the pointer without handling it: nothing under it reacts.
    GameObject& cover = s.Widget("Cover", 0, 0, 64, 48).GetGameObject();
    cover.AddComponent<UIImage>();
    s.Pointer(kOn, true);
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"Over.exit"}));
    EXPECT_TRUE(Events().PointerOverInterface());

    // A group that lets rays through makes the panel transparent to the pointer.
    cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    s.Pointer(kOn, true);
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"Over.enter", "Over.down", "Over.up", "Over.click"}));
}

TEST_F(UiEventSystem, LabelOnAButtonDoesNotStealTheClick) {
    UIButton& b = Button("B", 10, 10, 20, 10);
    GameObject& label = s.Widget("Label", 0, 0, 20, 10, &b.GetGameObject()).GetGameObject();
    UIText& text = label.AddComponent<UIText>("OK");
    s.Pointer(kOn, true);
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"B.enter", "B.down", "B.up", "B.click"}));
    text.SetRaycastTarget(true);  // a label that catches rays passes them to its button
    s.Pointer(kOff, false);
    s.Pointer(kOn, true);
    s.Pointer(kOn, false);
    EXPECT_EQ(Take(), (Journal{"B.exit", "B.enter", "B.down", "B.up", "B.click"}));
}

TEST_F(UiEventSystem, HidingAPressedZoneReleasesIt) {
    UIButton& b = Button("Pad", 10, 10, 20, 10);
    s.Pointer(kOn, true);
    b.GetGameObject().SetActive(false);
    s.Pointer(kOn, true);
    EXPECT_EQ(Take(), (Journal{"Pad.enter", "Pad.down", "Pad.up", "Pad.exit"}));
    s.Pointer(kOn, false);
    EXPECT_TRUE(Take().empty());

    // A destroyed zone is simply forgotten.
    b.GetGameObject().SetActive(true);
    s.Pointer(kOn, true);
    Take();
    s.world.Destroy(b.GetGameObject());
    s.Step();
    s.Pointer(kOn, false);
    s.Pointer(kOff, false);
    EXPECT_EQ(Events().HoveredObject(), nullptr);
}

TEST_F(UiEventSystem, KeyboardMovesFocusAndSubmits) {
    UIButton& top = Button("Top", 10, 30, 20, 6);
    UIButton& mid = Button("Mid", 10, 20, 20, 6);
    UIButton& low = Button("Low", 10, 10, 20, 6);
    Button("Side", 40, 20, 20, 6);

    Key(Key::Down);
    Key(Key::Return);
    EXPECT_EQ(Events().Selected(), nullptr) << "nothing has focus until a menu gives it";
    EXPECT_TRUE(Take().empty());

    Events().SetFirstSelected(&top);
    Key(Key::Down);  // the first press only selects the first control
    EXPECT_EQ(Events().Selected(), &top);
    Key(Key::Down);
    EXPECT_EQ(Events().Selected(), &mid);
    Key(Key::Down);
    Key(Key::Down);  // nothing further down: the focus stays
    EXPECT_EQ(Events().Selected(), &low);
    Key(Key::W);
    EXPECT_EQ(Events().Selected(), &mid);
    Key(Key::Return);
    EXPECT_EQ(Take(), (Journal{"Mid.click"}));
    Key(Key::Right);
    EXPECT_EQ(Events().Selected()->Name(), "Side");
    s.input.SetPad(PadButton::South, true);
    s.Step();
    s.input.SetPad(PadButton::South, false);
    EXPECT_EQ(Take(), (Journal{"Side.click"}));

    // A control that is not interactable is skipped by the focus and cannot be submitted.
    Events().SetSelected(&top);
    mid.SetInteractable(false);
    Key(Key::Down);
    EXPECT_EQ(Events().Selected(), &low);
    EXPECT_TRUE(low.IsSelected());
    EXPECT_FALSE(top.IsSelected());
}

TEST_F(UiEventSystem, HeldDirectionRepeatsInRealTimeEvenWhenPaused) {
    std::vector<UIButton*> column;
    for (int i = 0; i < 6; ++i) column.push_back(&Button("Row" + std::to_string(i), 10, 40.0f - 7.0f * i, 20, 6));
    Events().SetSelected(column[0]);
    s.world.GetTime().SetTimeScale(0.0f);  // a paused game: menus still move
    s.input.SetKey(Key::Down, true);
    s.Step(0.1f);
    EXPECT_EQ(Events().Selected(), column[1]) << "moves at once";
    s.Step(0.1f);
    s.Step(0.1f);
    EXPECT_EQ(Events().Selected(), column[1]) << "0.2 s after the press: waits for the repeat delay";
    s.Step(0.25f);
    EXPECT_EQ(Events().Selected(), column[2]) << "0.45 s after the press";
    s.Step(0.12f);
    EXPECT_EQ(Events().Selected(), column[3]);
    s.input.SetKey(Key::Down, false);
    s.Step(0.5f);
    EXPECT_EQ(Events().Selected(), column[3]);
}

TEST_F(UiEventSystem, StateTintMarkerAndExplicitLinks) {
    UIButton& a = Button("A", 10, 30, 20, 6);
    UIButton& b = Button("B", 10, 10, 20, 6);
    GameObject& marker = s.world.CreateObject("Marker", &a.GetGameObject());
    marker.SetActive(false);
    a.SetSelectionMarker(&marker);
    UIGraphic* graphic = a.TargetGraphic();
    ASSERT_NE(graphic, nullptr);

    Events().SetSelected(&a);
    EXPECT_TRUE(marker.ActiveSelf()) << "the marker shows the keyboard focus";
    EXPECT_EQ(graphic->StateTint(), a.Colors().selected);
    a.SetInteractable(false);
    EXPECT_EQ(graphic->StateTint(), a.Colors().disabled);
    a.SetInteractable(true);

    // Explicit links that lead to a control that is gone do nothing.
    a.SetExplicitNavigation(nullptr, &b, nullptr, nullptr);
    s.world.Destroy(b.GetGameObject());
    s.Step();
    Key(Key::Down);
    EXPECT_EQ(Events().Selected(), &a);
    a.GetGameObject().SetActive(false);
    EXPECT_EQ(Events().Selected(), nullptr) << "a control that goes away loses the focus";
}

// A thumb on the direction pad and a finger on the fire button, held together on a phone.
TEST_F(UiEventSystem, ASecondFingerHoldsAnotherControlWhileTheFirstStaysDown) {
    Button("Pad", 2, 10, 20, 10);    // picture x 2..21
    Button("Fire", 40, 10, 20, 10);  // picture x 40..59
    const Vector2 onPad{10, 33}, onFire{50, 33};
    s.Pointer(onPad, true);
    EXPECT_EQ(Take(), (Journal{"Pad.enter", "Pad.down"}));

    s.input.SetExtraTouch(5, onFire, true);
    s.Step();
    EXPECT_EQ(Take(), (Journal{"Fire.enter", "Fire.down"}));
    EXPECT_EQ(Events().PressedObject()->Name(), "Pad") << "the primary pointer keeps its own press";

    s.input.SetExtraTouch(5, onFire, false);
    s.Step();
    EXPECT_EQ(Take(), (Journal{"Fire.up", "Fire.click", "Fire.exit"}));
    s.Pointer(onPad, false);
    EXPECT_EQ(Take(), (Journal{"Pad.up", "Pad.click"}));

    // A lost focus lets go of every finger, so no control stays pressed.
    s.input.SetExtraTouch(6, onFire, true);
    s.Step();
    Take();
    s.input.ReleaseAll();
    s.Step();
    EXPECT_EQ(Take(), (Journal{"Fire.up", "Fire.click", "Fire.exit"}));
    EXPECT_TRUE(s.input.ExtraTouches().empty());
}

// A thumb's reach of 20 pixels: two 8-pixel-tall entries with 4 pixels between them on a panel.
// A finger that lands off an entry, on the panel, goes to the nearest entry within reach; what
// is drawn over the finger's spot and the exact hits keep their say.
TEST_F(UiEventSystem, AFingerNearASmallControlReachesItUnlessSomethingCoversTheSpot) {
    s.Widget("Panel", 0, 0, 64, 48).GetGameObject().AddComponent<UIImage>();
    Button("Top", 10, 28, 40, 8);     // picture y 12..19
    Button("Bottom", 10, 16, 40, 8);  // picture y 24..31
    Events().SetMinimumHitSide(20.0f);
    const struct {
        const char* what;
        Vector2 at;
        const char* control;  // the one that takes the press; "" for none
    } taps[] = {
        {"just above the top entry", {30, 8}, "Top"},
        {"in the gap, nearer the top", {30, 20.5f}, "Top"},
        {"in the gap, nearer the bottom", {30, 23.5f}, "Bottom"},
        {"beside the bottom entry, which is wide enough already", {53, 27}, ""},
        {"out of reach of both", {30, 40}, ""},
        {"on the bottom entry itself", {12, 25}, "Bottom"},
    };
    for (const auto& t : taps) {
        s.Pointer(t.at, true);
        s.Pointer(t.at, false);
        const Journal events = Take();
        const std::string click = std::string(t.control) + ".click";
        if (*t.control == '\0') {
            EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const std::string& e) {
                return e.ends_with(".click");
            })) << t.what;
        } else {
            EXPECT_NE(std::find(events.begin(), events.end(), click), events.end()) << t.what;
        }
        s.Pointer({1, 1}, false);
        Take();
    }
    // A panel drawn over the entries hides them from the reach as well.
    s.Widget("Cover", 0, 0, 64, 48).GetGameObject().AddComponent<UIImage>();
    s.Pointer({30, 8}, true);
    s.Pointer({30, 8}, false);
    EXPECT_EQ(Take(), Journal{});
    // With no reach set, only exact hits count.
    Events().SetMinimumHitSide(0.0f);
    EXPECT_EQ(Events().Raycast({30, 8})->GetGameObject().Name(), "Cover");
}
