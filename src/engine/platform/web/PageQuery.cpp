/*
 * Turns the page's query string into command-line words and edits that list for replays.
 * ArgumentsFromPageQuery runs first: it splits the query, decodes each piece and lets through only
 * names found in kAllowed. WithReplay and WithoutReplay then work on the flat list of words, where
 * an option's value is simply the word after it. That is why the same table must decide, both when
 * the list is built and when it is read, which options have a value.
 */
#include "engine/platform/web/PageQuery.hpp"

#include <array>

#include "engine/base/Log.hpp"

namespace eng {

namespace {

struct Allowed {
    std::string_view name;
    bool takesValue;
};

// Names are matched after decoding, case-sensitively and without the leading dashes. The flag says
// whether a second word follows the option in the list.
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

// Settings that leave a replayed run as its recording made it.
constexpr std::array<std::string_view, 3> kKeptForReplay{"--fps", "--quiet", "--frames"};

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
            // Both digits were checked above, so no -1 gets into the sum: "%20" gives 2 * 16 + 0 =
            // 32, a space. The extra step of 2 passes over the digits.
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
        // Decoding comes after the split at '&' and '=', so an escaped "%26" or "%3D" inside a
        // value becomes a plain character and does not cut the pair. Only the first '=' separates:
        // "scene=a=b" has the value "a=b".
        const std::string name = Decode(pair.substr(0, eq));
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? Decode(pair.substr(eq + 1)) : std::string();
        if (name == "replay") continue;  // the page fetched it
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
            // Pushed even when empty, as for a bare "seed", so that the next option is not read as
            // this one's value.
            args.push_back(value);
        } else if (hasValue && !value.empty() && value != "1" && value != "true") {
            // "touch=0" means without it.
            args.pop_back();
        }
    }
    return args;
}

std::vector<std::string> WithReplay(const std::vector<std::string>& t_Args, const std::string& t_Recording) {
    std::vector<std::string> args;
    for (std::size_t i = 0; i < t_Args.size(); ++i) {
        const std::string& word = t_Args[i];
        // The words come from ArgumentsFromPageQuery, so the table says which take a value.
        bool takesValue = false;
        for (const Allowed& a : kAllowed)
            takesValue = takesValue || (word == "--" + std::string(a.name) && a.takesValue);
        // An option that ends the list has no word after it to read or skip.
        takesValue = takesValue && i + 1 < t_Args.size();
        bool kept = false;
        for (const std::string_view k : kKeptForReplay) kept = kept || word == k;
        if (kept) {
            args.push_back(word);
            if (takesValue) args.push_back(t_Args[i + 1]);
        } else {
            Log::Warning("[WebPlatform] Ignored \"" + word.substr(word.starts_with("--") ? 2 : 0) +
                         "\" in the page address: a replay takes its run from the recording.");
        }
        // The value goes with its option, kept or dropped: "--seed 7 --fps 30" leaves "--fps 30",
        // and the 7 is never looked at as an option.
        if (takesValue) ++i;
    }
    args.push_back("--replay");
    args.push_back(t_Recording);
    return args;
}

std::vector<std::string> WithoutReplay(const std::vector<std::string>& t_Args) {
    std::vector<std::string> args;
    for (std::size_t i = 0; i < t_Args.size(); ++i) {
        if (t_Args[i] == "--replay") {
            // Steps over the recording's path too; the loop's own increment then moves on to the
            // next word.
            ++i;
            continue;
        }
        args.push_back(t_Args[i]);
    }
    return args;
}

}  // namespace eng
