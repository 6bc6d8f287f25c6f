#include "input/PlayerControls.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "input/CharacterController2D.hpp"
#include "input/SkipTurnController.hpp"

namespace qm {

namespace {

// Over the characters, the items and the effects of the maze.
constexpr int kIndicatorSortingOrder = 100;
// The bar's bottom edge sits one pixel above the top of a 16-pixel character.
constexpr Vector3 kIndicatorOffset{0.0f, 0.5625f, 0.0f};

// The indicator's state machine: "Skip Turn" plays the bar filling over exactly the hold time
// and raises the skip event when it is full; "DISABLED" shows nothing.
std::shared_ptr<const eng::AnimatorController> MakeIndicatorController(const std::vector<std::string>& t_Frames) {
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->name = "ui/skip_indicator";
    const float fps = static_cast<float>(t_Frames.size()) / SkipTurnController::kHoldSeconds;
    eng::AnimationClip hold = eng::AnimationClip::FromSprites("skip_turn", t_Frames, fps, false);
    hold.endEvent = SkipTurnController::kSkipEvent;
    eng::AnimationClip hidden;
    hidden.name = "disabled";
    hidden.loop = false;
    controller->states.push_back({"Skip Turn", std::make_shared<const eng::AnimationClip>(std::move(hold)), 1.0f, ""});
    controller->states.push_back({"DISABLED", std::make_shared<const eng::AnimationClip>(std::move(hidden)), 1.0f, ""});
    controller->defaultState = "DISABLED";
    return controller;
}

std::vector<std::string> IndicatorFrames(const eng::SpriteLibrary& t_Sprites) {
    std::vector<std::string> names;
    for (std::size_t i = 0;; ++i) {
        std::string name = std::string(kSkipIndicatorSheet) + "#" + std::to_string(i);
        if (!t_Sprites.Find(name)) break;
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

CharacterController2D& AttachPlayerControls(eng::GameObject& t_Player) {
    eng::World& world = t_Player.GetWorld();
    eng::World::ConstructionScope scope(world);

    CharacterController2D* controller = t_Player.GetComponent<CharacterController2D>();
    if (!controller) controller = &t_Player.AddComponent<CharacterController2D>();

    eng::GameObject& indicator = world.CreateObject("Skip Indicator", &t_Player);
    indicator.GetTransform().SetLocalPosition(kIndicatorOffset);
    SkipTurnController& skipper = indicator.AddComponent<SkipTurnController>();
    controller->m_Skipper = &skipper;

    const std::vector<std::string> frames = IndicatorFrames(world.GetService<eng::SpriteLibrary>());
    if (frames.empty()) {
        // The skip still works: the controller times the hold itself.
        eng::Log::Warning(std::string("[PlayerControls:AttachPlayerControls] No sprite sheet \"") +
                          kSkipIndicatorSheet + "\"; the skip hold is timed without an indicator.");
        return *controller;
    }
    eng::SpriteRenderer& renderer = indicator.AddComponent<eng::SpriteRenderer>();
    renderer.SetSortingOrder(kIndicatorSortingOrder);
    eng::Animator& animator = indicator.AddComponent<eng::Animator>(MakeIndicatorController(frames));
    animator.SetSpriteRenderer(&renderer);
    skipper.SetSkipAnimator(&animator);
    return *controller;
}

}  // namespace qm
