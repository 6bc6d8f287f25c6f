#pragma once
// A page has no command line; a few of the game's options may come from its address instead
// ("index.html?seed=7&scene=Game%20Over&touch"), for testing a build and sharing a seed. Only
// the options below are taken, each as the one command-line option of the same name, so the
// command line's own checks judge every value; anything else in the address is ignored with a
// log line. The data folder is never taken from an address: the page's saves have one place.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The command-line words for a query string (with or without its leading '?').
std::vector<std::string> ArgumentsFromPageQuery(std::string_view t_Query);

}  // namespace eng
