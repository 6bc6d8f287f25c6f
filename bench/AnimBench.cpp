// How long the animation passes take for a busy level: every character and item animating, HUD
// tweens replaying, weather in the air. Each pass is timed on its own, at frames of 1/60 s, so
// that drawing the picture does not hide what the animation costs.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLoader.hpp"
#include "engine/anim/AnimatorSystem.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Framebuffer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

using namespace eng;

namespace {

// Builds a fresh world for each benchmark and fills it, outside the timed loop, with as many
// objects or particles as the argument asks for. The animator and tween benchmarks run one whole
// world frame first and then time nothing but their service's Update. The weather benchmark runs
// no world frame: it steps its particle system directly and times the drawing along with it.
constexpr float kFrame = 1.0f / 60.0f;

// At 12 fps a sprite lasts five frames of 1/60 s, so most passes advance time without changing the
// picture.
constexpr const char* kWalker = R"({
  "clips": { "walk": { "sprites": ["w#0", "w#1", "w#2", "w#3"], "fps": 12,
                       "events": [ { "frame": 3, "name": "Step" } ] } },
  "states": { "Walk_Down": "walk" }
})";

void AnimatorsAdvance(benchmark::State& t_State) {
    World world;
    for (int i = 0; i < 4; ++i) {
        Sprite s;
        // Must match the sprite names in kWalker, w#0 to w#3.
        s.name = "w#" + std::to_string(i);
        s.width = s.height = 16;
        s.luminance.assign(256, 255);
        s.alpha.assign(256, 255);
        world.GetService<SpriteLibrary>().Add(std::move(s));
    }
    const auto controller = AnimatorControllerLoader::LoadText(kWalker, "walker", "bench");
    // The handlers hold a reference to this counter, so it has to outlive the timed passes.
    int steps = 0;
    for (int i = 0; i < t_State.range(0); ++i) {
        GameObject& o = world.CreateObject("Walker");
        o.AddComponent<SpriteRenderer>();
        o.AddComponent<Animator>(controller).AddEventHandler("Step", [&steps] { ++steps; });
    }
    world.Frame(kFrame);  // sets the frame time the pass reads
    AnimatorSystem& pass = world.GetService<AnimatorSystem>();
    // No world frame runs in here, so every pass reads the same frame time.
    for (auto _ : t_State) pass.Update();
    benchmark::DoNotOptimize(steps);
    t_State.SetItemsProcessed(t_State.iterations() * t_State.range(0));
}
BENCHMARK(AnimatorsAdvance)->Arg(64)->Arg(512);

void TweensAdvance(benchmark::State& t_State) {
    World world;
    TweenSettings pulse;
    pulse.id = "Pulse";
    pulse.kind = TweenKind::Scale;
    pulse.value = {1.25f, 1.25f, 1.0f};
    pulse.duration = 0.5f;
    pulse.loops = -1;
    pulse.loopType = LoopType::Yoyo;
    pulse.autoPlay = true;
    for (int i = 0; i < t_State.range(0); ++i) world.CreateObject("Cell").AddComponent<Tween>(pulse);
    world.Frame(kFrame);
    TweenPlayer& pass = world.GetService<TweenPlayer>();
    for (auto _ : t_State) pass.Update();
    t_State.SetItemsProcessed(t_State.iterations() * t_State.range(0));
}
BENCHMARK(TweensAdvance)->Arg(100)->Arg(500);

void WeatherSimulateAndDraw(benchmark::State& t_State) {
    World world;
    GameObject& o = world.CreateObject("Weather");
    ParticleSettings rain;
    rain.maxParticles = static_cast<int>(t_State.range(0));
    // With lifetimes averaging one second, a rate equal to the cap keeps the count near it: about
    // 46 alive for 46 a second.
    rain.emissionRate = static_cast<float>(t_State.range(0));
    rain.lifetime = {0.8f, 1.2f};
    rain.startSpeed = {8.0f, 10.0f};
    rain.direction = {-0.25f, -1.0f};
    rain.wander = 1.0f;
    rain.shapeScale = {24.0f, 14.0f, 0.0f};
    ParticleSystem& ps = o.AddComponent<ParticleSystem>(rain);
    // 120 steps make 2 s, longer than the longest lifetime of 1.2 s, so timing starts with births
    // and deaths in balance.
    for (int i = 0; i < 120; ++i) ps.Simulate(kFrame);
    Framebuffer fb(384, 216);
    for (auto _ : t_State) {
        ps.Simulate(kFrame);
        ps.Draw(DrawContext{fb});
    }
    // Uses the particles alive after the last step, not the cap.
    t_State.SetItemsProcessed(t_State.iterations() * ps.ParticleCount());
}
BENCHMARK(WeatherSimulateAndDraw)->Arg(46)->Arg(2000);

}  // namespace
