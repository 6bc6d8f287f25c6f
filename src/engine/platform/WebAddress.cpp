/*
 * Tests an address by its scheme, its characters and the start of its host, and prepares refused
 * ones for logging.
 */
#include "engine/platform/WebAddress.hpp"

#include <cctype>

namespace eng {

namespace {

// Only t_Text is lowered, so t_Prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view t_Text, std::string_view t_Prefix) {
    if (t_Text.size() < t_Prefix.size()) return false;
    for (std::size_t i = 0; i < t_Prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t_Text[i])) != t_Prefix[i]) return false;
    return true;
}

}  // namespace

bool IsOpenableWebAddress(std::string_view t_Address) {
    std::size_t rest = 0;
    if (StartsWithIgnoringCase(t_Address, "https://"))
        rest = 8;
    else if (StartsWithIgnoringCase(t_Address, "http://"))
        rest = 7;
    else
        return false;
    for (const char c : t_Address) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    // A host must follow the scheme: "https:///etc/passwd" or "http://" alone are not pages.
    return rest < t_Address.size() && t_Address[rest] != '/' && t_Address[rest] != '?' && t_Address[rest] != '#';
}

std::string PrintableAddress(std::string_view t_Address) {
    constexpr std::size_t kLongest = 200;
    std::string out;
    for (const char c : t_Address.substr(0, kLongest)) {
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
    }
    // The limit counts bytes before the dots are added, so the result is at most 203 long.
    if (t_Address.size() > kLongest) out += "...";
    return out;
}

}  // namespace eng
