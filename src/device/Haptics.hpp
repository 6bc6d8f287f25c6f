#pragma once
// Buzzes the player's hand when the player is hit and when it dies: the phone's vibration motor
// in a browser, the playing gamepad's rumble on a desktop (the device decides which it has).
// Short and light for a hit, long and full for a death, and only while the player's vibration
// setting is on.

#include "doors/IHaptics.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

// The game scene's builder makes one and sets it as the haptics door; it lives as long as the
// scene. It holds no state: the setting is read at each buzz, so a change in the options menu
// counts at once.
class Haptics : public eng::Component, public IHaptics {
public:
    static constexpr int kHitMilliseconds = 60;
    static constexpr float kHitStrength = 0.5f;
    static constexpr int kDeathMilliseconds = 400;
    static constexpr float kDeathStrength = 1.0f;

    void PlayerHit() override { Buzz(kHitStrength, kHitMilliseconds); }
    void PlayerDied() override { Buzz(kDeathStrength, kDeathMilliseconds); }

private:
    void Buzz(float t_Strength, int t_Milliseconds);
};

}  // namespace qm
