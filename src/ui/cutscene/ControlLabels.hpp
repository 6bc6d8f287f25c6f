#pragma once
// The names the tutorial gives the player's controls, read from the world's ControlBindings at
// the moment a page is shown, so a page always names the keys the game answers to, rebound or
// not. The same text reads right on each device: a page writes {FIRE} and the keyboard shows
// "Space", the pad "A" and the on-screen controls "the fire button".
//
// Names a page may use: {MOVE} (all four directions), {MOVE_UP}, {MOVE_DOWN}, {MOVE_LEFT},
// {MOVE_RIGHT}, {FIRE}, {SKIP}, {OPTIONS}.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/ControlBindings.hpp"
#include "engine/input/Input.hpp"

namespace qm {

// What the player holds: the pages explain the controls of this one.
enum class ControlDevice : int { KEYBOARD = 0, GAMEPAD = 1, TOUCH = 2 };
inline constexpr std::size_t kControlDevices = 3;
inline constexpr std::array<ControlDevice, kControlDevices> kAllControlDevices{
    ControlDevice::KEYBOARD, ControlDevice::GAMEPAD, ControlDevice::TOUCH};

// "keyboard", "gamepad", "touch": the words of the content files.
std::string_view ControlDeviceName(ControlDevice t_Device);

// A key or pad button as printed on it, or as players call it ("Space", "Esc", "A", "Start").
std::string KeyLabel(eng::Key t_Key);
std::string PadButtonLabel(eng::PadButton t_Button);

// How the player works one action on a device: "Return or keypad Enter", "B", "the skip button".
// An action left without a key reads "no key" (no button on a pad).
std::string ControlLabel(const ControlBindings& t_Bindings, ControlAction t_Action, ControlDevice t_Device);
// The four directions together: "the arrow keys or W A S D", "the d-pad or the left stick".
std::string MoveLabel(const ControlBindings& t_Bindings, ControlDevice t_Device);

// t_Text with every {NAME} replaced by its label. An unknown name or an unclosed brace gives
// nothing and leaves t_Error saying which.
std::optional<std::string> FillControls(std::string_view t_Text, const ControlBindings& t_Bindings,
                                        ControlDevice t_Device, std::string& t_Error);

}  // namespace qm
