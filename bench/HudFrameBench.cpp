// One whole frame of the game on day 28 with ten enemies in the maze, weather, two effects playing
// and the HUD drawn and updating (hearts, pulse, the weapon panel, shells in the air and a cut-in
// playing), beside the same frame with the HUD switched off and the effects left out: what the
// HUD and the effects cost a frame. The aim is well under
// half a millisecond for the whole frame. Run with --benchmark_repetitions to read the median.

#include <benchmark/benchmark.h>

#include "Day28.hpp"
#include "ui/CutscenePlayer.hpp"

namespace {

using qmbench::Day28;

void BM_Day28FrameWithHud(benchmark::State& t_State) {
    Day28 day(true);
    qm::UIMaster& hud = day.Hud();
    int frame = 0;
    for (auto _ : t_State) {
        // Keep the HUD busy as in play: a shot, a hit and a cut-in now and then.
        if (++frame % 30 == 0) {
            hud.SetAmmoGUI(frame % 60 == 0 ? 4 : 3);
            hud.SetHealth(frame % 90 == 0 ? 5 : 4, 6);
            if (hud.m_CutscenePlayer)
                hud.m_CutscenePlayer->RequestPlayCutscene(qm::AnimatedPlayerAction::FIRE, qm::PlayerClass::SURVIVOR);
            // Two effects at the player, as a hit in play gives.
            const qm::GameMaster& master = *qm::GameMaster::m_Instance;
            const qm::Vector2 at(master.m_PlayerPosition);
            master.m_Doors.m_ParticleEffects->RequestBloodEffect(at, qm::Vector2{1.0f, 0.0f});
            master.m_Doors.m_ParticleEffects->RequestGoreEffect(at);
        }
        day.app.Step();
    }
    t_State.counters["characters"] = static_cast<double>(qm::GameMaster::m_Instance->m_LevelCharacters.size());
}
BENCHMARK(BM_Day28FrameWithHud)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Day28FrameWithoutHud(benchmark::State& t_State) {
    Day28 day(false);
    day.app.GetWorld().Find("HUD Status Canvas")->SetActive(false);
    for (auto _ : t_State) day.app.Step();
    t_State.counters["characters"] = static_cast<double>(qm::GameMaster::m_Instance->m_LevelCharacters.size());
}
BENCHMARK(BM_Day28FrameWithoutHud)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
