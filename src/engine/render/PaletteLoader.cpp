/*
 * Turns palette JSON into a finished 256-entry palette or a named grey ramp. LoadFile reads the
 * text and hands it to Parse, which parses the JSON and lets Build check the fields and fill the
 * palette. Build stops at the first fault and returns it; Parse logs it and swaps in the fallback,
 * so callers get a usable palette either way and learn of the failure from ok.
 */
#include "engine/render/PaletteLoader.hpp"

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/FileReader.hpp"
#include "engine/base/Log.hpp"

namespace eng {

namespace {
using Json = nlohmann::json;

struct Fault {
    std::string field;
    std::string message;
};

// Gives 0..15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reports through t_Fault, which the caller must test before using the result. t_Key is what is
// looked up; t_Field is the longer path shown in the message, such as mid[0].color.
std::optional<Color> ColorField(const Json& t_Object, const std::string& t_Key, const std::string& t_Field,
                                std::optional<Fault>& t_Fault) {
    const auto it = t_Object.find(t_Key);
    if (it == t_Object.end()) {
        t_Fault = Fault{t_Field, "is missing"};
        return std::nullopt;
    }
    // The type check comes first because get throws when a string is asked of another type, and
    // Build runs outside Parse's try block.
    const auto c = it->is_string() ? PaletteLoader::ParseColor(it->get<std::string>()) : std::nullopt;
    if (!c) t_Fault = Fault{t_Field, "expected a colour like \"#1b1b2f\", got " + it->dump()};
    return c;
}

std::optional<int> EntryField(const Json& t_Object, const std::string& t_Key, const std::string& t_Field,
                              std::optional<Fault>& t_Fault) {
    const auto it = t_Object.find(t_Key);
    // Tested left to right, so the iterator is not read when the key is missing. A value such as
    // 64.0 is a float to the library and is refused; an unsigned one above the long long range
    // turns negative and fails the same test.
    if (it == t_Object.end() || !it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 255) {
        t_Fault =
            Fault{t_Field, it == t_Object.end() ? "is missing" : "expected a whole number 0..255, got " + it->dump()};
        return std::nullopt;
    }
    return static_cast<int>(it->get<long long>());
}

// t_Out is written only at the very end, so a fault leaves it as it was.
std::optional<Fault> Build(const Json& t_Root, const std::string& t_Name, const std::string& t_Source, Palette& t_Out) {
    if (!t_Root.is_object()) return Fault{"(top level)", "expected an object"};
    std::optional<Fault> fault;
    const auto dark = ColorField(t_Root, "dark", "dark", fault);
    if (fault) return fault;
    const auto light = ColorField(t_Root, "light", "light", fault);
    if (fault) return fault;
    Palette p = Palette::TwoTone(*dark, *light);

    if (const auto mids = t_Root.find("mid"); mids != t_Root.end()) {
        if (!mids->is_array()) return Fault{"mid", "expected a list of {\"from\", \"to\", \"color\"}"};
        // Marks the entries claimed by earlier ranges: after 64..127, a range 100..110 is refused
        // at entry 100.
        std::array<bool, 256> taken{};
        for (std::size_t i = 0; i < mids->size(); ++i) {
            const std::string field = "mid[" + std::to_string(i) + "]";
            const Json& stop = (*mids)[i];
            if (!stop.is_object()) return Fault{field, "expected an object with \"from\", \"to\" and \"color\""};
            const auto from = EntryField(stop, "from", field + ".from", fault);
            if (fault) return fault;
            const auto to = EntryField(stop, "to", field + ".to", fault);
            if (fault) return fault;
            const auto color = ColorField(stop, "color", field + ".color", fault);
            if (fault) return fault;
            if (*from > *to) return Fault{field, "\"from\" is above \"to\""};
            // Both ends are inclusive: 120..130 and 128..200 are refused, while 100..127 and
            // 129..200 pass.
            if (*from <= 128 && *to >= 128)
                return Fault{field, "covers entry 128, which is the light tone (the palette's primary colour)"};
            for (int e = *from; e <= *to; ++e) {
                if (taken[static_cast<std::size_t>(e)])
                    return Fault{field, "overlaps an earlier mid range at entry " + std::to_string(e)};
                taken[static_cast<std::size_t>(e)] = true;
                p.SetPixel(e, *color);
            }
        }
    }

    if (const auto it = t_Root.find("name"); it != t_Root.end()) {
        if (!it->is_string()) return Fault{"name", "expected a string, got " + it->dump()};
        if (it->get<std::string>() != t_Name)
            Log::Warning("[PaletteLoader] " + t_Source + ": field \"name\" says \"" + it->get<std::string>() +
                         "\"; the file's name \"" + t_Name + "\" is the one used");
    }
    // An unknown field is no fault; the rest of the file still counts.
    for (const auto& [key, value] : t_Root.items())
        if (key != "name" && key != "dark" && key != "light" && key != "mid")
            Log::Warning("[PaletteLoader] " + t_Source + ": unknown field \"" + key + "\" is ignored");
    p.SetName(t_Name);
    t_Out = p;
    return std::nullopt;
}

// Relies on the defaults of PaletteLoadResult: ok is false and a new Palette is already the grey
// ramp.
PaletteLoadResult Fallback(const std::string& t_Name) {
    PaletteLoadResult r;
    r.palette.SetName(t_Name);
    return r;
}
}  // namespace

std::optional<Color> PaletteLoader::ParseColor(std::string_view t_Text) {
    if (t_Text.size() != 7 || t_Text[0] != '#') return std::nullopt;
    std::array<std::uint8_t, 3> channel{};
    // The digits of channel i sit at 1 + 2i and 2 + 2i: for "#1b1b2f" and i = 2 these are '2' and
    // 'f', giving 2 * 16 + 15 = 47.
    for (std::size_t i = 0; i < 3; ++i) {
        const int hi = HexDigit(t_Text[1 + i * 2]);
        const int lo = HexDigit(t_Text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color{channel[0], channel[1], channel[2], 255};
}

PaletteLoadResult PaletteLoader::Parse(std::string_view t_Json, const std::string& t_Name,
                                       const std::string& t_Source) {
    Json root;
    try {
        root = Json::parse(t_Json.begin(), t_Json.end());
    } catch (const Json::exception& e) {  // bad syntax, and numbers too large for a double
        Log::Warning("[PaletteLoader] " + t_Source + ": not valid JSON (" + e.what() + "); palette \"" + t_Name +
                     "\" uses the grey ramp");
        return Fallback(t_Name);
    }
    PaletteLoadResult r;
    if (const auto fault = Build(root, t_Name, t_Source, r.palette)) {
        Log::Warning("[PaletteLoader] " + t_Source + ": field \"" + fault->field + "\" " + fault->message +
                     "; palette \"" + t_Name + "\" uses the grey ramp");
        return Fallback(t_Name);
    }
    r.ok = true;
    return r;
}

PaletteLoadResult PaletteLoader::LoadFile(const std::string& t_Path, const std::string& t_Name) {
    std::string text;
    std::string error;
    if (!FileReader::Read(t_Path, text, error)) {
        Log::Warning("[PaletteLoader] " + t_Path + ": " + error + "; palette \"" + t_Name + "\" uses the grey ramp");
        return Fallback(t_Name);
    }
    return Parse(text, t_Name, t_Path);
}

}  // namespace eng
