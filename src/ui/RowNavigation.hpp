#pragma once
// Keyboard and pad focus for a menu laid out in rows. The engine's automatic navigation picks
// the nearest control in the pressed direction, which on a dense panel jumps across rows (Right
// from a volume button onto a choice below it) and leaves a control that sits off the grid out
// of reach. A menu that knows its rows links them here instead: Left and Right move within a
// row and stop at its ends; Up and Down move to the row above or below, onto the control in the
// same place (or that row's last one), and the last row leads round to the first.

#include <vector>

namespace eng {
class Selectable;
}

namespace qm {

using SelectableRows = std::vector<std::vector<eng::Selectable*>>;

// Gives every control of t_Rows its explicit neighbours. Empty rows are skipped.
void LinkRows(const SelectableRows& t_Rows);

}  // namespace qm
