/*
 * Translates keys and gamepad buttons to their written names and back. Both directions share one
 * table per enumeration, indexed by its value: naming is a bounded array read, and lookup is a
 * linear search that returns the matching index as the enumerator.
 */
#include "engine/input/KeyNames.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace eng {

namespace {

// Indexed by the enumeration's value; "None" and "Count" are not names a script may use.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "None",   "Up",          "Down",       "Left",     "Right",    "W",    "A",    "S",    "D",         "Space",
    "Return", "KeypadEnter", "Escape",     "LeftAlt",  "RightAlt", "F11",  "F12",  "Tab",  "Backspace", "Q",
    "E",      "R",           "F",          "Z",        "X",        "C",    "M",    "P",    "Num1",      "Num2",
    "Num3",   "B",           "G",          "H",        "I",        "J",    "K",    "L",    "N",         "O",
    "T",      "U",           "V",          "Y",        "Num4",     "Num5", "Num6", "Num7", "Num8",      "Num9",
    "Num0",   "LeftShift",   "RightShift", "LeftCtrl", "RightCtrl"};

// The order must follow PadButton exactly, since position is the only link: "South" stands at 5
// because PadButton::South is 5.
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kPadNames{
    "None", "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "South", "East", "West", "North", "Start", "Back"};

// The cast to unsigned char matters because tolower is undefined for negative values other than
// EOF, which a plain char can hold.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& t_Names, std::string_view t_Name) {
    // Starts at 1 so that "None" is refused like an unknown name. For keys, "space" matches entry
    // 9 and gives Key::Space.
    for (std::size_t i = 1; i < N; ++i)
        if (SameIgnoringCase(t_Names[i], t_Name)) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

std::string_view KeyName(Key t_Key) {
    const auto i = static_cast<std::size_t>(t_Key);
    // Count and anything above it fall outside the table and read as "None".
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

std::optional<Key> KeyFromName(std::string_view t_Name) { return FromName<Key>(kKeyNames, t_Name); }

std::string_view PadButtonName(PadButton t_Button) {
    const auto i = static_cast<std::size_t>(t_Button);
    return i < kPadNames.size() ? kPadNames[i] : "None";
}

std::optional<PadButton> PadButtonFromName(std::string_view t_Name) { return FromName<PadButton>(kPadNames, t_Name); }

}  // namespace eng
