#pragma once
// Which addresses the game may hand to the system's browser. Only plain web pages: an address
// from a scene setting or a save must never become "file:", "javascript:" or a command.

#include <string>
#include <string_view>

namespace eng {

// http:// or https:// followed by a host, with no spaces or control characters.
bool IsOpenableWebAddress(std::string_view t_Address);
// The address made safe to print in a log line (control characters shown as '?', cut short).
std::string PrintableAddress(std::string_view t_Address);

}  // namespace eng
