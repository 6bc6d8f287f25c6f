// The cost of one engine frame with nothing drawn: a world of objects with updating components
// and routines waiting on time and on the next frame. This is the floor every game frame pays.
// Beside it, a whole headless loop frame with a picture, for scale.

#include <benchmark/benchmark.h>

#include "app/ContentLoader.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Routine.hpp"
#include "scenes/PlaceholderScene.hpp"

namespace {

class Ticker : public eng::Component {
public:
    void Start() override {
        StartRoutine(Pulse());
        StartRoutine(EveryFrame());
    }
    void Update() override { m_Sum += GetWorld().GetTime().DeltaTime(); }
    float Sum() const { return m_Sum; }

private:
    eng::Routine Pulse() {
        for (;;) co_await eng::WaitForSeconds{0.5f};
    }
    eng::Routine EveryFrame() {
        for (;;) {
            co_await eng::NextFrame{};
            m_Sum += 1.0f;
        }
    }
    float m_Sum = 0.0f;
};

void BM_EmptyEngineFrame(benchmark::State& t_State) {
    eng::World world;
    const auto objects = static_cast<int>(t_State.range(0));
    for (int i = 0; i < objects; ++i) {
        eng::GameObject& o = world.CreateObject("Object " + std::to_string(i));
        o.AddComponent<Ticker>();
        world.CreateObject("Child", &o);
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : t_State) world.Frame(1.0f / 60.0f);
    t_State.SetItemsProcessed(t_State.iterations());
    t_State.counters["objects"] = objects * 2;
}
BENCHMARK(BM_EmptyEngineFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

// For comparison: a whole headless loop frame with the placeholder picture drawn, coloured and
// handed to the platform, plus a frame's worth of (silent) sound.

namespace {

void BM_HeadlessLoopFrameWithPicture(benchmark::State& t_State) {
    eng::Application app;
    app.AttachPlatform(std::make_unique<eng::HeadlessPlatform>());
    qm::RegisterPlaceholderScene(app.GetWorld());
    qm::LoadContent(app.GetWorld());
    app.GetWorld().LoadSceneNow(qm::kPlaceholderSceneName);
    for (auto _ : t_State) app.Step();
    app.Finish();
}
BENCHMARK(BM_HeadlessLoopFrameWithPicture);

}  // namespace
