#pragma once
// A page has no command line; a few of the game's options may come from its address instead
// ("index.html?seed=7&scene=Game%20Over&touch"), for testing a build and sharing a seed. Only
// the options below are taken, each as the one command-line option of the same name, so the
// command line's own checks judge every value; anything else in the address is ignored with a
// log line. The data folder is never taken from an address: the page's saves have one place.
// "replay=URL" is the page's own (it fetches the recording before the game starts), so it is
// passed over here; a recording the page holds is played from one fixed scratch file, whatever
// its address or file name was.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The command-line words for a query string (with or without its leading '?').
std::vector<std::string> ArgumentsFromPageQuery(std::string_view t_Query);

// The words for a page that plays the recording at t_Recording: --replay with it, and of t_Args
// only what does not shape the run (the recording's header does; the rest is dropped with a log
// line, since the command line would refuse the pair).
std::vector<std::string> WithReplay(const std::vector<std::string>& t_Args, const std::string& t_Recording);
// The same words without the replay: the title opens as usual after a refused recording.
std::vector<std::string> WithoutReplay(const std::vector<std::string>& t_Args);

}  // namespace eng
