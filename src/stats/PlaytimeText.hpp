#pragma once
// The play time as the player reads it: "HH:MM:SS", each part cut to a whole number and padded
// to two digits (hours may take more). Shared by the results screen, the character select and
// the profile summary, so that a time reads the same everywhere.

#include <string>

namespace qm {

// Parts below zero or not finite count as 0; absurdly large ones are capped, never undefined.
std::string FormatPlaytime(float t_Hours, float t_Minutes, float t_Seconds);

}  // namespace qm
