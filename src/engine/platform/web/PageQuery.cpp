#include "engine/platform/web/PageQuery.hpp"

#include <array>

#include "engine/base/Log.hpp"

namespace eng {

namespace {

struct Allowed {
    std::string_view name;
    bool takesValue;
};

constexpr std::array<Allowed, 11> kAllowed{{
    {"seed", true},
    {"scene", true},
    {"class", true},
    {"start-day", true},
    {"fps", true},
    {"touch", false},
    {"autoplay", false},
    {"quiet", false},
    {"frames", true},
    {"daily", false},
    {"date", true},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding as a form gives it ('+' is a space); a broken escape stays as written.
std::string Decode(std::string_view t_Text) {
    std::string out;
    for (std::size_t i = 0; i < t_Text.size(); ++i) {
        const char c = t_Text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < t_Text.size() && HexDigit(t_Text[i + 1]) >= 0 && HexDigit(t_Text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(t_Text[i + 1]) * 16 + HexDigit(t_Text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> ArgumentsFromPageQuery(std::string_view t_Query) {
    if (!t_Query.empty() && t_Query.front() == '?') t_Query.remove_prefix(1);
    std::vector<std::string> args;
    while (!t_Query.empty()) {
        const std::size_t amp = t_Query.find('&');
        const std::string_view pair = t_Query.substr(0, amp);
        t_Query = amp == std::string_view::npos ? std::string_view{} : t_Query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        const std::string name = Decode(pair.substr(0, eq));
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? Decode(pair.substr(eq + 1)) : std::string();
        const Allowed* found = nullptr;
        for (const Allowed& a : kAllowed)
            if (a.name == name) found = &a;
        if (!found) {
            Log::Warning("[WebPlatform] Ignored \"" + name +
                         "\" in the page address: it is not a setting of the page.");
            continue;
        }
        args.push_back("--" + name);
        if (found->takesValue) {
            args.push_back(value);
        } else if (hasValue && !value.empty() && value != "1" && value != "true") {
            // "touch=0" means without it.
            args.pop_back();
        }
    }
    return args;
}

}  // namespace eng
