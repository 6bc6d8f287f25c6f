/*
 * Follows one game controller through SDL's events and writes its buttons and left stick into the
 * Input. m_Active and m_ActiveId are set and cleared together, and events from other pads are
 * taken but change nothing. Opening goes through OpenFirstAvailable, both when a pad arrives and
 * when the playing one leaves.
 */
#include "engine/platform/sdl/SdlGamepads.hpp"

#include <algorithm>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/input/DeadZone.hpp"
#include "engine/platform/sdl/SdlInputMap.hpp"

namespace eng {

namespace {

float Axis(SDL_GameController* t_Pad, SDL_GameControllerAxis t_Axis) {
    const Sint16 raw = SDL_GameControllerGetAxis(t_Pad, t_Axis);
    // Sint16 runs from -32768 to 32767, so each side has its own divisor and both ends give
    // exactly -1 and 1.
    return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
}

}  // namespace

void SdlGamepads::OpenFirstAvailable() {
    for (int i = 0; i < SDL_NumJoysticks() && !m_Active; ++i) {
        if (!SDL_IsGameController(i)) continue;
        m_Active = SDL_GameControllerOpen(i);
        if (!m_Active) continue;
        // Later events name the pad by this instance id, not by the index i, which can change as
        // pads come and go.
        m_ActiveId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Active));
        const char* name = SDL_GameControllerName(m_Active);
        Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
    }
}

bool SdlGamepads::Handle(const SDL_Event& t_Event, Input& t_Input) {
    switch (t_Event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (!m_Active) OpenFirstAvailable();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_Active && t_Event.cdevice.which == m_ActiveId) {
                Log::Info("Gamepad disconnected.");
                SDL_GameControllerClose(m_Active);
                m_Active = nullptr;
                m_ActiveId = -1;
                // Done here because events still carrying the old id are ignored once m_ActiveId
                // has changed.
                for (int b = 1; b < static_cast<int>(PadButton::Count); ++b)
                    t_Input.SetPad(static_cast<PadButton>(b), false);
                t_Input.SetPadStick({});
                // Needs m_Active to be null already, as the search stops at once while a pad is
                // open.
                OpenFirstAvailable();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (t_Event.cbutton.which == m_ActiveId)
                t_Input.SetPad(PadButtonFromSdl(t_Event.cbutton.button), t_Event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (t_Event.caxis.which == m_ActiveId) ReadStick(t_Input);
            return true;
        default: return false;
    }
}

// Reads both axes again whichever one moved, because a radial dead zone works on the pair. Needs
// an open pad.
void SdlGamepads::ReadStick(Input& t_Input) {
    // Stick y grows downwards on the pad; the game's up is positive.
    const Vector2 raw{Axis(m_Active, SDL_CONTROLLER_AXIS_LEFTX), -Axis(m_Active, SDL_CONTROLLER_AXIS_LEFTY)};
    t_Input.SetPadStick(ApplyRadialDeadZone(raw, kStickDeadZone));
}

void SdlGamepads::Close() {
    if (m_Active) SDL_GameControllerClose(m_Active);
    m_Active = nullptr;
    m_ActiveId = -1;
}

void SdlGamepads::Rumble(float t_Strength, int t_Milliseconds) {
    if (m_Active == nullptr || t_Milliseconds <= 0) return;
    // Clamped first, since a value outside the range of Uint16 has no defined conversion; 0.5
    // gives 32767.
    const auto level = static_cast<Uint16>(std::clamp(t_Strength, 0.0f, 1.0f) * 65535.0f);
    SDL_GameControllerRumble(m_Active, level, level, static_cast<Uint32>(t_Milliseconds));
}

}  // namespace eng
