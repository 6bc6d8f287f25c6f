/*
 * Plays the characters' animations with the shipped content and checks which state and which
 * picture come out. The front, a RangedAnimator, turns a request into a state name, the Animator
 * plays that state, and the SpriteRenderer holds the resulting sprite and its sorting order;
 * world.Frame moves all of it on by a fixed step. The fixture wires one survivor body by hand for
 * the tests of the front. The last two tests do without it: one checks the animation sets of the
 * three classes, the other builds a player from its template. The frame counts depend on the clip
 * lengths in the content, so a change there can fail a test here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../engine/store/TempFolder.hpp"
#include "app/ContentLoader.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedAnimator.hpp"
#include "characters/RangedPlayer.hpp"
#include "core/DrawOrder.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "run/GameMaster.hpp"
#include "scenes/PlayerTemplates.hpp"

using namespace qm;

namespace {

// A fixed step in place of real time, so 30 frames are always half a second.
constexpr float kFrame = 1.0f / 60.0f;
// Spelled in lower case as in the content, where they follow "players/" in the names of sets and
// "characters/" in the names of sprites.
const char* const kClasses[] = {"survivor", "assault", "hunter"};

// The shipped content and one body drawn by the survivor's animation set through a front, as the
// player templates build it.
class CharacterAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root must be set before LoadContent, which reads the content from there.
        world.GetService<eng::ContentFolder>().SetRoot(QM_SOURCE_ASSETS);
        ASSERT_EQ(LoadContent(world), 0);
        // Lasts until SetUp returns, so the front gets its two pointers while the scope still
        // holds.
        eng::World::ConstructionScope scope(world);
        eng::GameObject& body = world.CreateObject("Body");
        sprite = &body.AddComponent<eng::SpriteRenderer>();
        animator = &body.AddComponent<eng::Animator>(world.GetService<eng::AnimatorLibrary>().Get("players/survivor"));
        // Animator and front receive the same renderer, so the sprite and the sorting order that
        // the tests read belong to one body.
        animator->SetSpriteRenderer(sprite);
        front = &body.AddComponent<RangedAnimator>();
        front->m_ActorAnimator = animator;
        front->m_SpriteRenderer = sprite;
    }

    void Frames(int t_Count) {
        for (int i = 0; i < t_Count; ++i) world.Frame(kFrame);
    }
    std::string Shown() const { return sprite->GetSprite() ? sprite->GetSprite()->name : std::string("(nothing)"); }

    // Owns the body and its components. The pointers below only refer to them and are valid as
    // long as this world lives.
    eng::World world;
    eng::SpriteRenderer* sprite = nullptr;
    eng::Animator* animator = nullptr;
    RangedAnimator* front = nullptr;
};

TEST_F(CharacterAnimatorTest, DirectedRequestsPlayPrefixAndDirectionWordWithTheirArt) {
    struct Case {
        const char* request;
        std::function<void(RangedAnimator&, Vector2)> play;
        // Ends in an underscore, to which the direction word is added. Two cases also spell out
        // the layer and three leave it out, so IsCurrentState is tested with both forms.
        const char* state;
        // The art has its own words: a walk is drawn by "step" and a melee attack by "knife".
        const char* art;
    };
    const std::vector<Case> cases = {
        {"walk", [](RangedAnimator& f, Vector2 d) { f.PlayWalkAnimation(d); }, "Base Layer.Walk_", "step"},
        {"idle", [](RangedAnimator& f, Vector2 d) { f.PlayIdleAnimation(d); }, "Base Layer.Idle_", "idle"},
        {"melee", [](RangedAnimator& f, Vector2 d) { f.PlayMeleeAnimation(d); }, "Melee_", "knife"},
        {"aim", [](RangedAnimator& f, Vector2 d) { f.PlayAimAnimation(d); }, "Aim_", "aim"},
        {"fire", [](RangedAnimator& f, Vector2 d) { f.PlayFireAnimation(d); }, "Fire_", "fire"},
    };
    // Up is positive y.
    const std::vector<std::pair<Vector2, std::string>> directions = {
        {{0, 1}, "Up"}, {{0, -1}, "Down"}, {{-1, 0}, "Left"}, {{1, 0}, "Right"}};
    for (const Case& c : cases) {
        for (const auto& [direction, word] : directions) {
            SCOPED_TRACE(std::string(c.request) + " " + word);
            c.play(*front, direction);
            // Checked before any frame has passed: the request changes the state within the call
            // itself.
            EXPECT_TRUE(animator->IsCurrentState(c.state + word));
            EXPECT_EQ(front->m_CurrentDirection, direction);
            // Sprite names use lower case while state names use a capital: 'U' - 'A' + 'a' gives
            // 'u'.
            std::string lower = word;
            lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
            // The first frame shows in the same picture as the request.
            Frames(1);
            // A sheet's first frame is "name#0"; a single picture is just "name".
            const std::string art = std::string("characters/survivor_") + c.art + "_" + lower;
            EXPECT_TRUE(Shown() == art + "#0" || Shown() == art) << Shown();
        }
    }
}

TEST_F(CharacterAnimatorTest, ZeroDirectionKeepsTheFacingAndADiagonalIsRefused) {
    front->PlayWalkAnimation({1, 0});
    // A zero vector means "as before", so the idle faces right like the walk before it. The walk
    // below, also without a direction, shows that the idle kept that facing too.
    front->PlayIdleAnimation({0, 0});
    EXPECT_TRUE(animator->IsCurrentState("Idle_Right"));
    front->PlayWalkAnimation({0, 0});
    EXPECT_TRUE(animator->IsCurrentState("Walk_Right"));

    eng::LogCapture cap;
    // A diagonal is not rounded to a side. It is logged as an error, and both the state and the
    // facing stay as they were, so the next request without a direction still has valid art.
    front->PlayWalkAnimation({1, 1});
    EXPECT_TRUE(cap.contains(eng::LogLevel::Error, "ActorAnimator: Diagonal Direction sent to Animator!"));
    EXPECT_TRUE(animator->IsCurrentState("Walk_Right"));
    EXPECT_EQ(front->m_CurrentDirection, (Vector2{1, 0}));
    // Not a facing either, though not longer than one tile: no art exists for it.
    front->PlayIdleAnimation({0.5f, 0.0f});
    EXPECT_EQ(front->m_CurrentDirection, (Vector2{1, 0}));
}

TEST_F(CharacterAnimatorTest, AOneShotReturnsToTheIdleOfItsFacing) {
    front->PlayFireAnimation({-1, 0});
    // 20 frames are a third of a second, and the shot must still show. After 30 more, 0.83 seconds
    // in all, the clip has ended and the animator has gone to the idle of the same side without a
    // new request.
    Frames(20);
    EXPECT_TRUE(animator->IsCurrentState("Fire_Left")) << "the shot shows through most of the fire pause";
    Frames(30);
    EXPECT_TRUE(animator->IsCurrentState("Idle_Left"));

    front->PlayMeleeAnimation({0, 1});
    // Half a second is enough for the knife to finish. The idle now faces up, so it follows the
    // latest request and not the earlier shot.
    Frames(30);
    EXPECT_TRUE(animator->IsCurrentState("Idle_Up"));
}

TEST_F(CharacterAnimatorTest, DeathPlaysDieOnceSortsTheBodyBeneathAndRefusesEverythingElse) {
    Frames(1);
    EXPECT_EQ(sprite->SortingOrder(), qm::DrawOrder::kLivingCharacter);
    bool routineRan = false;
    // Due after 0.05 seconds, or three frames. The 12 frames that run after the death last 0.2
    // seconds, so the flag can stay false only if death cancelled the routine.
    front->Invoke([&routineRan] { routineRan = true; }, 0.05f);

    front->RequestDeathAnimation();
    EXPECT_TRUE(animator->IsCurrentState("Die"));
    EXPECT_TRUE(front->m_Dead);
    EXPECT_EQ(sprite->SortingOrder(), qm::DrawOrder::kDeadCharacter);

    Frames(12);
    EXPECT_FALSE(routineRan) << "death stops the front's routines";
    const float dying = animator->StateTime();
    // Makes the next check meaningful: a restarted fall would stand at zero, which must differ
    // from the time reached so far.
    EXPECT_GT(dying, 0.0f);
    front->RequestDeathAnimation();
    EXPECT_FLOAT_EQ(animator->StateTime(), dying) << "a second death does not restart the fall";

    // Requests with a direction and requests by state name take different calls, and a dead body
    // must refuse both.
    front->PlayIdleAnimation({0, -1});
    front->PlayWalkAnimation({1, 0});
    front->PlayAnimation("Hurt_Down");
    EXPECT_TRUE(animator->IsCurrentState("Die"));
    // A full second, longer than the fall. Frames count from 0, so #3 is the fourth picture, and
    // it stays because Die leads to no other state by itself.
    Frames(60);
    EXPECT_EQ(Shown(), "characters/survivor_die#3") << "the body stays on the last frame";

    // Lifts the refusal and restores the sorting order. The test then asks for the idle itself
    // before it checks the state.
    front->Revive();
    EXPECT_EQ(sprite->SortingOrder(), qm::DrawOrder::kLivingCharacter);
    front->PlayIdleAnimation({0, -1});
    EXPECT_TRUE(animator->IsCurrentState("Idle_Down"));
}

TEST_F(CharacterAnimatorTest, HideShowsNothingForTheLivingAndTheDead) {
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "living");
        // The first pass leaves the body hidden, so the second has to bring it back before it can
        // die. For the body that is already living this changes nothing the test looks at.
        front->Revive();
        front->PlayIdleAnimation({0, -1});
        Frames(1);
        // Proves that a picture was there; without it, the null sprite after hiding would say
        // little.
        ASSERT_NE(sprite->GetSprite(), nullptr);
        if (dead) front->RequestDeathAnimation();
        Frames(5);

        front->RequestHide();
        // The sprite is read after one more frame, in which the animator can apply the empty clip.
        Frames(1);
        EXPECT_TRUE(animator->IsCurrentState("DISABLED"));
        EXPECT_EQ(sprite->GetSprite(), nullptr);
        // Hiding also ends the dead state. If the flag stayed set, the body would go on refusing
        // requests when it is used again.
        EXPECT_FALSE(front->m_Dead);
        EXPECT_EQ(sprite->SortingOrder(), qm::DrawOrder::kLivingCharacter)
            << "ready to be drawn among the living again";
    }
}

TEST_F(CharacterAnimatorTest, TimeScaleFollowsTheRunControllerEveryFrame) {
    qmtest::TempFolder folder;
    // Storage is opened on a temporary folder before the GameMaster is created, so nothing here
    // touches a player's own saves or settings.
    world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    GameMaster& master = world.CreateObject("Game Master").AddComponent<GameMaster>();
    front->m_GameMaster = master;

    front->PlayWalkAnimation({0, -1});
    master.m_GameTimeScale = 0.0f;
    // The test sets the scale on the GameMaster alone, and the front carries it to the animator's
    // "TimeScale" parameter as frames pass. At 0 the clip stands still, so 30 more frames must add
    // nothing to the state time.
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("TimeScale"), 0.0f);
    const float paused = animator->StateTime();
    Frames(30);
    EXPECT_FLOAT_EQ(animator->StateTime(), paused) << "the options menu freezes the characters";

    master.m_GameTimeScale = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("TimeScale"), 0.5f);
    master.m_GameTimeScale = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("TimeScale"), 1.0f);
}

TEST_F(CharacterAnimatorTest, AnimationSetSwapsByNameAndAnUnknownOneKeepsTheCurrent) {
    front->PlayIdleAnimation({1, 0});
    // Swaps the set under a running state. The body stays in Idle_Right, and the next frame draws
    // it with the hunter's art.
    front->SetRuntimeAnimationController("players/hunter");
    Frames(1);
    EXPECT_TRUE(animator->IsCurrentState("Idle_Right"));
    // rfind with position 0 tests for a prefix, which leaves open the frame number that follows
    // the "#".
    EXPECT_EQ(Shown().rfind("characters/hunter_idle_right#", 0), 0u) << Shown();

    eng::LogCapture cap;
    // An unknown name gives a warning that quotes it, and the hunter's set stays in use, so a
    // wrong name in the data does not leave the body without animations.
    front->SetRuntimeAnimationController("players/nobody");
    EXPECT_TRUE(cap.contains(eng::LogLevel::Warning, "players/nobody"));
    EXPECT_EQ(animator->Controller()->name, world.GetService<eng::AnimatorLibrary>().Find("players/hunter")->name);
}

// Every class's set holds the states the player code plays, each drawn by sprites that exist, and
// the class data names it.
TEST(CharacterAnimatorAssets, PlayerAnimationSetsAreCompleteAndNameOnlyExistingSprites) {
    eng::World world;
    world.GetService<eng::ContentFolder>().SetRoot(QM_SOURCE_ASSETS);
    // Must exist before LoadContent to catch its messages. Any log line that names a player set
    // fails the test, whatever its level.
    eng::LogCapture cap;
    LoadContent(world);
    for (const eng::LogLine& line : cap.Lines()) EXPECT_EQ(line.text.find("players/"), std::string::npos) << line.text;

    const eng::SpriteLibrary& sprites = world.GetService<eng::SpriteLibrary>();
    // Two states without a direction, plus five prefixes with four direction words each, make 22.
    std::vector<std::string> required = {"Die", "DISABLED"};
    for (const char* prefix : {"Walk_", "Idle_", "Melee_", "Aim_", "Fire_"})
        for (const char* word : {"Up", "Down", "Left", "Right"}) required.push_back(std::string(prefix) + word);

    for (const char* cls : kClasses) {
        SCOPED_TRACE(cls);
        const auto controller = world.GetService<eng::AnimatorLibrary>().Find(std::string("players/") + cls);
        // Stops the test here on a missing set, because the pointer is followed in the lines
        // below.
        ASSERT_NE(controller, nullptr);
        ASSERT_FALSE(controller->empty());
        // Validate returns its complaint as text, so an empty text means the set passed.
        EXPECT_TRUE(controller->Validate().empty()) << controller->Validate();
        EXPECT_EQ(controller->parameters.count("TimeScale"), 1u);
        for (const std::string& state : required) EXPECT_NE(controller->FindState(state), nullptr) << state;
        // With neither frames nor a sheet the state has nothing to draw, which is how hiding
        // leaves the renderer without a sprite.
        EXPECT_TRUE(controller->FindState("DISABLED")->clip->frames.empty());
        EXPECT_TRUE(controller->FindState("DISABLED")->clip->sheet.empty());
        for (const eng::AnimatorState& state : controller->states) {
            const eng::AnimationClip& clip = *state.clip;
            // A clip may name a sheet, single frames or both, and whichever it names must exist.
            // The sheet must also start with the class's own word, which catches a set that
            // borrows another class's art.
            if (!clip.sheet.empty()) {
                EXPECT_NE(sprites.Find(clip.sheet), nullptr) << state.name << ": " << clip.sheet;
                EXPECT_EQ(clip.sheet.rfind(std::string("characters/") + cls + "_", 0), 0u) << clip.sheet;
            }
            for (const eng::AnimationFrame& frame : clip.frames)
                EXPECT_NE(sprites.Find(frame.sprite), nullptr) << state.name << ": " << frame.sprite;
        }
    }

    for (const PlayerClass type : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER}) {
        // Closes the chain from the other end: the set name in the class data must lead to a
        // loaded set, or the player would have no animations.
        const std::string set = world.GetService<PlayerDataLibrary>().Live(type).GetAnimationSet();
        EXPECT_NE(world.GetService<eng::AnimatorLibrary>().Find(set), nullptr) << ToString(type) << ": " << set;
    }
}

// The template's player draws itself: idle facing down at start, the fall and the low sort order on
// death, and back among the living after a continue.
TEST(CharacterAnimatorPlayer, TheTemplatePlayerIsDrawnDiesAndRevives) {
    qmtest::TempFolder folder;
    eng::World world;
    // The order counts: storage and content root come first, then the content itself, then the
    // templates, which can be found by name only once they are registered.
    world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    world.GetService<eng::ContentFolder>().SetRoot(QM_SOURCE_ASSETS);
    ASSERT_EQ(LoadContent(world), 0);
    RegisterPlayerTemplates(world);

    eng::GameObject& copy = world.Instantiate(*world.FindTemplate(PlayerTemplateName(PlayerClass::HUNTER)));
    auto* player = copy.GetComponent<RangedPlayer>();
    auto* sprite = copy.GetComponent<eng::SpriteRenderer>();
    auto* animator = copy.GetComponent<eng::Animator>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(animator, nullptr);
    // The player's own link to its front. The death and the idle below have to reach the animator
    // from the player, since this test never calls the front directly.
    ASSERT_NE(player->m_ActorAnimator, nullptr);
    world.Frame(kFrame);
    ASSERT_NE(sprite->GetSprite(), nullptr);
    EXPECT_EQ(sprite->GetSprite()->name.rfind("characters/hunter_idle_down#", 0), 0u) << sprite->GetSprite()->name;
    EXPECT_EQ(sprite->SortingOrder(), qm::DrawOrder::kLivingCharacter);

    player->Die();
    EXPECT_TRUE(animator->IsCurrentState("Die"));
    EXPECT_EQ(sprite->SortingOrder(), qm::DrawOrder::kDeadCharacter);
    // The player asks for its usual animation again, as it may at any time. A dead one must stay
    // in Die and not stand up.
    player->RefreshAnimation();
    EXPECT_TRUE(animator->IsCurrentState("Die"));

    player->Revive();
    // Revive is followed by a refresh, which picks the idle. It faces down, as it did at the
    // start, because nothing has turned the player since.
    player->RefreshAnimation();
    EXPECT_TRUE(animator->IsCurrentState("Idle_Down"));
    EXPECT_EQ(sprite->SortingOrder(), qm::DrawOrder::kLivingCharacter);

    // The same hiding as above, now asked of the player; after one frame the renderer holds no
    // sprite.
    player->Hide();
    world.Frame(kFrame);
    EXPECT_EQ(sprite->GetSprite(), nullptr);
}

}  // namespace
