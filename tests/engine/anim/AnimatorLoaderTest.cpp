/*
 * Checks how animator controllers are built from JSON text and from folders of JSON files. The
 * loader tests pass text in memory and judge the result by two things: the controller that comes
 * back and the lines a LogCapture collected. The library tests load a temporary folder or the
 * shipped assets and then look controllers up by relative path. The final test joins the parts:
 * sprites go into the SpriteLibrary, a loaded controller drives an Animator on a World object, and
 * stepping the world moves it from state to state.
 */
#include <gtest/gtest.h>

#include "../../support/TempFolder.hpp"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLoader.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

namespace fs = std::filesystem;

using qmtest::TempFolder;

// One pixel, with one luminance and one alpha byte to match the 1 x 1 size. The tests compare
// sprites by name or by address, so the pixel value plays no part.
Sprite MakeSprite(const std::string& t_Name) {
    Sprite s;
    s.name = t_Name;
    s.width = 1;
    s.height = 1;
    s.luminance = {0};
    s.alpha = {255};
    return s;
}

}  // namespace

// A failed load still returns a controller that is non-null and carries the given name but holds
// no states, so a caller can hand it to an Animator without a null check. The cause is found in
// the log alone, as file, field path and reason.
TEST(AnimatorControllerLoader, BrokenContentNamesFileAndFieldAndGivesAnEmptyController) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{ \"states\": { \"A\": \"a\" }", "bad.json: line 1: not valid JSON"},
        {"{\n\n  \"states\": [ }", "bad.json: line 3: not valid JSON"},
        {"[]", "bad.json: top level: must be an object"},
        {"{ \"clips\": {} }", "bad.json: states: is missing"},
        {"{ \"states\": {} }", "bad.json: states: must hold at least one state"},
        {"{ \"states\": { \"A\": \"nope\" } }", "bad.json: states.A: no clip \"nope\""},
        {"{ \"states\": { \"A\": { \"speed\": 1 } } }", "bad.json: states.A.clip: is missing"},
        {"{ \"states\": { \"A\": 3 } }", "bad.json: states.A: must be a clip name"},
        {"{ \"clips\": { \"a\": { \"sprites\": [\"x\"] } }, \"states\": { \"A\": \"a\" } }", "clips.a.fps: is missing"},
        {"{ \"clips\": { \"a\": { \"sprites\": [\"x\"], \"fps\": 0 } }, \"states\": { \"A\": \"a\" } }",
         "clips.a.fps: must be above 0"},
        {"{ \"clips\": { \"a\": { \"sprites\": [1], \"fps\": 4 } }, \"states\": { \"A\": \"a\" } }",
         "clips.a.sprites[0]: must be a sprite name"},
        {"{ \"clips\": { \"a\": { \"sheet\": \"s\", \"sprites\": [], \"fps\": 4 } }, \"states\": { \"A\": \"a\" } }",
         "clips.a: give the frames by only one of"},
        {"{ \"clips\": { \"a\": { \"frames\": [ { \"sprite\": \"x\" } ] } }, \"states\": { \"A\": \"a\" } }",
         "clips.a.frames[0].duration: is missing"},
        {"{ \"clips\": { \"a\": { \"frames\": [ { \"duration\": -1 } ] } }, \"states\": { \"A\": \"a\" } }",
         "clips.a.frames[0].duration: must lie in"},
        {"{ \"clips\": { \"a\": { \"sprites\": [\"x\"], \"fps\": 4, \"loop\": \"yes\" } }, \"states\": { \"A\": \"a\" "
         "} }",
         "clips.a.loop: must be true or false, found a string"},
        {"{ \"clips\": { \"a\": { \"sprites\": [\"x\"], \"fps\": 4, \"events\": [ { \"frame\": 1, \"name\": \"E\" } ] "
         "} },"
         " \"states\": { \"A\": \"a\" } }",
         "clips.a.events[0].frame: must lie in 0 ... 0"},
        {"{ \"clips\": { \"a\": { \"tracks\": [ { \"keys\": [[1, 0, 0], [0, 1, 1]] } ] } }, \"states\": { \"A\": \"a\" "
         "} }",
         "clips.a.tracks[0].keys[1]: keys must be in time order"},
        {"{ \"states\": { \"A\": { \"clip\": { \"loop\": true }, \"next\": \"A\" } } }",
         "states.A.next: a looping clip never ends"},
        {"{ \"states\": { \"A\": { \"clip\": { \"loop\": false }, \"next\": \"B\" } } }",
         "states.A.next: no state \"B\""},
        {"{ \"defaultState\": \"B\", \"states\": { \"A\": { \"clip\": {} } } }", "defaultState: no state \"B\""},
        {"{ \"parameters\": { \"TimeScale\": \"fast\" }, \"states\": { \"A\": { \"clip\": {} } } }",
         "parameters.TimeScale: must be a number"},
        {"{ \"clipFiles\": [\"missing.clips.json\"], \"states\": { \"A\": { \"clip\": {} } } }",
         "clipFiles: ./missing.clips.json: cannot be opened"},
    };
    // The capture is made anew for each row, so a message from an earlier row cannot satisfy a
    // later one.
    for (const Case& c : cases) {
        LogCapture cap;
        const auto controller = AnimatorControllerLoader::LoadText(c.text, "bad", "bad.json");
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->empty()) << c.text;
        EXPECT_EQ(controller->name, "bad");
        EXPECT_TRUE(cap.contains(LogLevel::Error, c.expected))
            << c.text << "\n expected: " << c.expected
            << "\n got: " << (cap.Lines().empty() ? "" : cap.Lines()[0].text);
    }
}

// An unknown field costs a warning with its full path, and the state around it is still loaded.
// Compare the table above, where a mistake in a known field empties the whole controller.
TEST(AnimatorControllerLoader, MisspeltOptionalFieldIsWarnedNotFatal) {
    LogCapture cap;
    const auto controller = AnimatorControllerLoader::LoadText(
        "{ \"states\": { \"A\": { \"clip\": { \"lopp\": false } } } }", "c", "c.json");
    EXPECT_FALSE(controller->empty());
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "c.json: states.A.clip.lopp: unknown field"));
}

// With an empty controller the Animator has no state to enter. Play must therefore return false,
// and neither adding the component nor running a frame may replace or clear the sprite set by
// hand.
TEST(AnimatorControllerLoader, BrokenFileLeavesTheSpriteAsItWas) {
    World world;
    GameObject& o = world.CreateObject("Box");
    auto& renderer = o.AddComponent<SpriteRenderer>();
    // Kept so that the last check can compare addresses, which shows that the renderer still holds
    // this very sprite.
    const Sprite* before = world.GetService<SpriteLibrary>().Add(MakeSprite("box"));
    renderer.SetSprite(before);
    LogCapture cap;
    auto& animator = o.AddComponent<Animator>(AnimatorControllerLoader::LoadText("{ oops", "box", "box.json"));
    EXPECT_FALSE(animator.Play("OPEN"));
    world.Frame(0.1f);
    EXPECT_EQ(renderer.GetSprite(), before);
}

// "common.clips.json" is given without a folder and is found beside box.json, so clip file paths
// count from the file that names them. The lookup name is the path below the loaded folder without
// its extension: items/box.json becomes "items/box".
TEST(AnimatorLibrary, LoadsFolderWithSharedClipFilesAndNamesByPath) {
    TempFolder folder;
    folder.Write("items/box.json",
                 R"({ "clipFiles": ["common.clips.json"], "states": { "ENABLED": "shown", "DISABLED": "hidden" } })");
    folder.Write("items/common.clips.json",
                 R"({ "clips": { "shown": { "sprites": ["box"], "fps": 1 }, "hidden": { "loop": false } } })");
    folder.Write("broken.json", R"({ "states": { "A": "missing" } })");

    World world;
    AnimatorLibrary& library = world.GetService<AnimatorLibrary>();
    LogCapture cap;
    // The return value counts files that failed, not files loaded: here 1, for broken.json. The
    // shipped assets further down must give 0.
    EXPECT_EQ(library.LoadFolder(folder.Path().string()), 1);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "broken.json: states.A: no clip \"missing\""));
    // The two entries are "items/box" and "broken"; a failed file keeps its place as an empty
    // controller.
    EXPECT_EQ(library.size(), 2u);  // the clip file is not a state machine
    const auto box = library.Find("items/box");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->FindState("Base Layer.ENABLED"), nullptr);
    ASSERT_NE(library.Find("broken"), nullptr);
    EXPECT_TRUE(library.Find("broken")->empty());

    // Find is the lookup for names that must exist, while Get answers an unknown name with an
    // empty controller and a log line. The second Get of the same name must not add another line,
    // so the count stays 1.
    EXPECT_TRUE(library.Get("nothing")->empty());
    library.Get("nothing");
    EXPECT_EQ(cap.Count("No state machine \"nothing\""), 1u);
}

TEST(AnimatorLibrary, ShippedTestCharacterPlaysItsStates) {
    World world;
    SpriteLibrary& sprites = world.GetService<SpriteLibrary>();
    // Four sheets of three frames give twelve sprites, named sheet#0 to sheet#2, the form in which
    // the checks below expect to read them back.
    for (const char* sheet : {"test/hero_idle_down", "test/hero_walk_down", "test/hero_die", "test/hero_hurt"})
        for (int i = 0; i < 3; ++i) sprites.Add(MakeSprite(std::string(sheet) + "#" + std::to_string(i)));
    AnimatorLibrary& library = world.GetService<AnimatorLibrary>();
    ASSERT_EQ(library.LoadFolder(QM_SOURCE_ASSETS "/anim"), 0);
    const auto hero = library.Get("test/hero");
    ASSERT_FALSE(hero->empty());

    GameObject& o = world.CreateObject("Hero");
    auto& renderer = o.AddComponent<SpriteRenderer>();
    auto& animator = o.AddComponent<Animator>(hero);
    int deathSorts = 0, finished = 0;
    animator.AddEventHandler("RequestDeathSort", [&] { ++deathSorts; });
    animator.AddEventHandler("AnimationFinishedEvent", [&] { ++finished; });
    // Prefixed and bare names are mixed on purpose, since FindState has to resolve both forms.
    for (const char* state :
         {"Base Layer.Idle_Up", "Base Layer.Walk_Left", "Melee_Down", "Hurt", "Base Layer.DISABLED"})
        EXPECT_NE(hero->FindState(state), nullptr) << state;

    EXPECT_TRUE(animator.IsCurrentState("Idle_Down"));
    EXPECT_EQ(renderer.GetSprite()->name, "test/hero_idle_down#0");
    animator.Play("Hurt");
    // Thirty steps of 1/30 s make one second, long enough for the hurt clip to end, raise its
    // event once and pass on to Walk_Down. The count of 1 also shows that the following state does
    // not raise the event again in the time left.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 30.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(animator.IsCurrentState("Walk_Down"));  // the hurt clip moves on by itself

    animator.Play("Base Layer.Die");
    // Another second takes Die past its end. It has to stay the current state, and its event must
    // have come once, not once per frame spent on the held picture.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 30.0f);
    EXPECT_EQ(deathSorts, 1);
    EXPECT_TRUE(animator.IsCurrentState("Die"));
    EXPECT_EQ(renderer.GetSprite()->name, "test/hero_die#2");  // a finished death holds its last frame
}
