#pragma once
// The page GET / serves: every board as a table, each entry with a link that watches its run in
// the web build (the page's replay address pointing back at this service's recording). Names come
// from players, so everything a player wrote is escaped before it goes into the page.

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardRun.hpp"

namespace qm::board {

struct BoardSection {
    std::string title;
    std::vector<BoardEntry> entries;
};

std::string EscapeHtml(std::string_view t_Text);
// t_WebPath: where the web build's index.html is served ("/play/"); empty: no watch links.
std::string BoardPageHtml(const std::vector<BoardSection>& t_Sections, const std::string& t_WebPath);

}  // namespace qm::board
