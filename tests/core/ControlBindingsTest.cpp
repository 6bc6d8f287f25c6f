#include <gtest/gtest.h>

#include <string>

#include "../support/TempFolder.hpp"
#include "core/ControlBindings.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/PreferenceStore.hpp"

namespace {

using eng::Key;
using qm::ControlAction;
using qm::ControlBindings;
using qmtest::TempFolder;

struct ControlBindingsTest : ::testing::Test {
    TempFolder folder;
    eng::PreferenceStore preferences{folder.Path()};
    ControlBindings bindings;

    // A second session: a fresh table reading the same settings file.
    ControlBindings NextSession() const {
        const eng::PreferenceStore reopened(folder.Path());
        ControlBindings next;
        next.LoadKeys(reopened);
        return next;
    }
    static std::array<Key, 2> KeysOf(const ControlBindings& t_Bindings, ControlAction t_Action) {
        return t_Bindings.Binding(t_Action).m_Keys;
    }
};

// A chosen key holds in the next session, in its slot, and the old key no longer acts.
TEST_F(ControlBindingsTest, ChosenKeysComeBackInTheNextSession) {
    EXPECT_TRUE(bindings.BindKey(ControlAction::FIRE, 1, Key::F, preferences).accepted);
    EXPECT_TRUE(bindings.BindKey(ControlAction::MOVE_UP, 0, Key::I, preferences).accepted);
    EXPECT_TRUE(bindings.ClearKey(ControlAction::SKIP, 1, preferences).accepted);

    const ControlBindings next = NextSession();
    EXPECT_EQ(KeysOf(next, ControlAction::FIRE), (std::array<Key, 2>{Key::Space, Key::F}));
    EXPECT_EQ(KeysOf(next, ControlAction::MOVE_UP), (std::array<Key, 2>{Key::I, Key::W}));
    EXPECT_EQ(KeysOf(next, ControlAction::SKIP), (std::array<Key, 2>{Key::Return, Key::None}));
    EXPECT_FALSE(next.ActionOf(Key::Up).has_value()) << "the replaced arrow is free";
    EXPECT_EQ(next.Binding(ControlAction::FIRE).m_PadButton, eng::PadButton::South) << "pad buttons stay";

    bindings.ResetKeys(preferences);
    EXPECT_EQ(KeysOf(NextSession(), ControlAction::MOVE_UP), (std::array<Key, 2>{Key::Up, Key::W}));
}

// Changes that would make one key mean two things, leave an action keyless or move the keys the
// game keeps for itself are refused, change nothing and say why.
TEST_F(ControlBindingsTest, ConflictingAndReservedChangesAreRefusedWithAMessage) {
    struct Case {
        const char* what;
        ControlAction action;
        int slot;
        Key key;  // None: clear the slot
        const char* message;
    };
    const Case cases[] = {
        {"a key another action has", ControlAction::FIRE, 1, Key::W, "W is already bound to Up"},
        {"Escape", ControlAction::SKIP, 0, Key::Escape, "Escape cannot be bound"},
        {"the full-screen key", ControlAction::SKIP, 0, Key::F11, "F11 cannot be bound"},
        {"the screenshot key", ControlAction::SKIP, 0, Key::F12, "F12 cannot be bound"},
        {"over Escape", ControlAction::OPTIONS, 0, Key::O, "Escape always stands for Options"},
        {"an action's last key", ControlAction::FIRE, 0, Key::None, "Fire needs at least one key"},
        {"a slot that does not exist", ControlAction::FIRE, 2, Key::F, "No such key slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ControlBindings::Result result = c.key == Key::None
                                                   ? bindings.ClearKey(c.action, c.slot, preferences)
                                                   : bindings.BindKey(c.action, c.slot, c.key, preferences);
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.message, c.message);
    }
    for (int a = 0; a < static_cast<int>(ControlBindings::kActions); ++a) {
        const auto action = static_cast<ControlAction>(a);
        EXPECT_EQ(KeysOf(bindings, action), ControlBindings::DefaultBinding(action).m_Keys) << a;
        EXPECT_FALSE(preferences.HasKey(ControlBindings::PreferenceKey(action, 0))) << "nothing written";
    }
}

// Giving an action the key it already holds in its other slot swaps the two slots.
TEST_F(ControlBindingsTest, AKeyMovedWithinItsActionSwapsSlots) {
    EXPECT_TRUE(bindings.BindKey(ControlAction::MOVE_UP, 0, Key::W, preferences).accepted);
    EXPECT_EQ(KeysOf(bindings, ControlAction::MOVE_UP), (std::array<Key, 2>{Key::W, Key::Up}));
}

// A hand-edited settings file never binds one key twice or strands an action: what cannot be
// used is named in a warning and the slot falls back.
TEST_F(ControlBindingsTest, DamagedStoredKeysFallBackAndSaySo) {
    preferences.SetString(ControlBindings::PreferenceKey(ControlAction::FIRE, 0), "Spcae");
    preferences.SetString(ControlBindings::PreferenceKey(ControlAction::SKIP, 0), "W");
    preferences.SetString(ControlBindings::PreferenceKey(ControlAction::MOVE_DOWN, 0), "");
    preferences.SetString(ControlBindings::PreferenceKey(ControlAction::MOVE_DOWN, 1), "");
    preferences.SetString(ControlBindings::PreferenceKey(ControlAction::OPTIONS, 0), "O");
    eng::LogCapture log;
    const ControlBindings next = NextSession();
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Key_Fire_1: \"Spcae\""));
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "Key_Skip_1: W is already bound to Up"));
    EXPECT_EQ(KeysOf(next, ControlAction::FIRE), (std::array<Key, 2>{Key::Space, Key::None}));
    EXPECT_EQ(KeysOf(next, ControlAction::SKIP), (std::array<Key, 2>{Key::None, Key::KeypadEnter}));
    EXPECT_EQ(KeysOf(next, ControlAction::MOVE_DOWN), (std::array<Key, 2>{Key::Down, Key::S}))
        << "an action left keyless gets its defaults";
    EXPECT_EQ(next.ActionOf(Key::Escape), ControlAction::OPTIONS);
}

}  // namespace
