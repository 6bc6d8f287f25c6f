/*
 * Links a menu's controls for keyboard and pad focus: it copies the rows without null entries or
 * empty rows, then gives each control its neighbours from that copy.
 */
#include "ui/RowNavigation.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/ui/Selectable.hpp"

namespace qm {

void LinkRows(const SelectableRows& t_Rows) {
    SelectableRows rows;
    for (const std::vector<eng::Selectable*>& row : t_Rows) {
        std::vector<eng::Selectable*> present;
        for (eng::Selectable* control : row)
            if (control) present.push_back(control);
        if (!present.empty()) rows.push_back(present);
    }
    const std::size_t count = rows.size();
    // Needs a non-empty row, since size() - 1 is unsigned and would wrap. Column 3 against a row
    // of two gives index 1.
    auto inPlace = [](const std::vector<eng::Selectable*>& t_Row, std::size_t t_Column) {
        return t_Row[std::min(t_Column, t_Row.size() - 1)];
    };
    for (std::size_t r = 0; r < count; ++r) {
        const std::vector<eng::Selectable*>& row = rows[r];
        // Adding count first keeps row 0 from wrapping below zero: with three rows, (0 + 3 - 1) %
        // 3 is 2.
        const std::vector<eng::Selectable*>& above = rows[(r + count - 1) % count];
        const std::vector<eng::Selectable*>& below = rows[(r + 1) % count];
        for (std::size_t c = 0; c < row.size(); ++c) {
            eng::Selectable* left = c > 0 ? row[c - 1] : nullptr;
            eng::Selectable* right = c + 1 < row.size() ? row[c + 1] : nullptr;
            row[c]->SetExplicitNavigation(inPlace(above, c), inPlace(below, c), left, right);
        }
    }
}

}  // namespace qm
