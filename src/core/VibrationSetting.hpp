#pragma once
// Whether the game buzzes the player's hand: one reading of the stored choice for the haptics
// that buzz and the options menu's box that changes it. A player who never chose gets it on a
// touch screen (a phone in the hand) and off elsewhere.

namespace eng {
class World;
}

namespace qm {

bool VibrationEnabled(eng::World& t_World);
void SetVibrationEnabled(eng::World& t_World, bool t_Enabled);

}  // namespace qm
