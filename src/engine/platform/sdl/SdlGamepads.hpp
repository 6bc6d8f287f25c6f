#pragma once
// Gamepads through SDL_GameController, plugged in and out while the game runs. One pad plays
// at a time: the first one connected; when it goes, its buttons are let go (so nothing sticks)
// and the next connected pad takes over.

#include <SDL.h>

#include "engine/input/Input.hpp"

namespace eng {

class SdlGamepads {
public:
    static constexpr float kStickDeadZone = 0.25f;

    SdlGamepads() = default;
    ~SdlGamepads() { Close(); }
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Returns true when the event was a gamepad event.
    bool Handle(const SDL_Event& t_Event, Input& t_Input);
    void Close();
    // Rumbles the playing pad, both motors at t_Strength (0..1); nothing without one or where the
    // pad has no motors.
    void Rumble(float t_Strength, int t_Milliseconds);

private:
    void OpenFirstAvailable();
    void ReadStick(Input& t_Input);

    SDL_GameController* m_Active = nullptr;
    SDL_JoystickID m_ActiveId = -1;
};

}  // namespace eng
