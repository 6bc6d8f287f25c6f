#pragma once
// Builds the camera and every effect of the game scene in one call, and puts them behind their
// doors: the followed camera rig with its lens and shake, the level wipe's curtain, the hit-stop,
// the pooled combat effects and floating damage numbers, the four kinds of weather, the shroud
// beyond the player's light and the death view. The scene calls it once the run controller's
// door is in the set (the hit-stop slows the run's clock, the death view follows its player).
//
// The looks are content: particle presets (assets/particles), sprites under fx/ and masks/, the
// "camera/Shake" and "effects/FloatUp" tweens. A missing one is logged by its library and the
// effect shows nothing; the game goes on.

namespace eng {
class World;
}

namespace qm {

struct GameDoors;
class CameraEffects;
class CameraFollower;
class EnvironmentMaster;
class ParticleEffectMaster;

struct SceneEffects {
    CameraFollower* follower = nullptr;
    CameraEffects* camera = nullptr;
    ParticleEffectMaster* particles = nullptr;
    EnvironmentMaster* environment = nullptr;
};

// Fills the camera, particle and environment doors of t_Doors; reads its run controller door.
// Without effects only the followed camera is built (no shake, wipes or hit-stop) and the
// particle and environment doors stay null: the same run, seen plainly.
SceneEffects BuildEffects(eng::World& t_World, GameDoors& t_Doors, bool t_WithEffects = true);

}  // namespace qm
