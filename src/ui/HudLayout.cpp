/*
 * Reads the HUD's JSON file into a HudLayout and answers lookups of where an element goes. Load
 * reads the file and hands it to Parse, which checks the values, then the wide-screen elements,
 * then the portrait ones, and returns nothing if any check failed. Load turns every failure into
 * one log line and a layout of defaults, so its callers need no error path. The checks share one
 * JsonSchema, and testing Ok() before each further step keeps it from working on input that has
 * already failed.
 */
#include "ui/HudLayout.hpp"

#include <nlohmann/json.hpp>

#include "engine/base/JsonSchema.hpp"
#include "engine/base/Log.hpp"

namespace qm {

namespace {

// The schema reads vectors with three components; the HUD is flat, so z is dropped.
eng::Vector2 Flat(eng::Vector3 t_Value) { return {t_Value.x, t_Value.y}; }

bool InUnitSquare(eng::Vector2 t_Value) { return t_Value.x >= 0 && t_Value.x <= 1 && t_Value.y >= 0 && t_Value.y <= 1; }

using Placements = std::map<std::string, HudPlacement, std::less<>>;

// The placements of one object of the file ("elements" or "portrait") into t_Out.
void ReadPlacements(eng::JsonSchema& t_Schema, const nlohmann::json& t_Object, const std::string& t_Key,
                    Placements& t_Out) {
    if (!t_Schema.IsObject(t_Object, t_Key)) return;
    for (const auto& [name, element] : t_Object.items()) {
        const std::string path = t_Key + "." + name;
        if (!t_Schema.IsObject(element, path)) return;
        t_Schema.WarnUnknownKeys(element, path, {"anchor", "pivot", "position", "size"});
        HudPlacement placement;
        placement.anchor = Flat(t_Schema.Vector(element, path, "anchor"));
        // The anchor has to be read first, because it is the pivot's fallback: an element with
        // anchor (1, 0) and no pivot puts its own (1, 0) corner on that corner of the parent.
        placement.pivot =
            Flat(t_Schema.Vector(element, path, "pivot", eng::Vector3{placement.anchor.x, placement.anchor.y, 0}));
        placement.position = Flat(t_Schema.Vector(element, path, "position", eng::Vector3{}));
        placement.size = Flat(t_Schema.Vector(element, path, "size"));
        if (t_Schema.Ok() && !InUnitSquare(placement.anchor))
            t_Schema.Fail(path + ".anchor", "must lie within 0 ... 1");
        if (t_Schema.Ok() && !InUnitSquare(placement.pivot)) t_Schema.Fail(path + ".pivot", "must lie within 0 ... 1");
        if (t_Schema.Ok() && (placement.size.x < 0 || placement.size.y < 0))
            t_Schema.Fail(path + ".size", "must not be negative");
        // Stops at the first bad element. Those stored before it remain in t_Out, but Parse then
        // discards the whole layout.
        if (!t_Schema.Ok()) return;
        t_Out[name] = placement;
    }
}

}  // namespace

std::optional<HudLayout> HudLayout::Parse(const nlohmann::json& t_Json, const std::string& t_File,
                                          std::string& t_Error) {
    eng::JsonSchema schema(t_File);
    // Starts from the defaults in the header. Most reads below pass the field's present value as
    // the fallback, so a key left out changes nothing: without "HealthCells" the bar keeps 8.
    HudLayout layout;
    layout.m_File = t_File;
    if (!schema.IsObject(t_Json, "")) {
        t_Error = schema.Error();
        return std::nullopt;
    }
    schema.WarnUnknownKeys(t_Json, "", {"format", "reference", "values", "elements", "portrait"});
    schema.Format(t_Json, kFormat, kFormat);
    layout.m_ReferenceResolution = Flat(schema.Vector(t_Json, "", "reference", eng::Vector3{216, 216, 0}));
    if (schema.Ok() && (layout.m_ReferenceResolution.x < 1 || layout.m_ReferenceResolution.y < 1))
        schema.Fail("reference", "must be at least one pixel each way");

    const auto values = t_Json.find("values");
    if (schema.Ok() && values != t_Json.end() && schema.IsObject(*values, "values")) {
        const nlohmann::json& v = *values;
        schema.WarnUnknownKeys(v, "values",
                               {"HealthCells", "HealthCellStep", "AmmoCells", "AmmoCellStep", "ItemStep", "ShellCount",
                                "ShellForceMin", "ShellForceMax", "LevelStartWaitTime", "TypeTime"});
        layout.m_HealthCells = schema.Integer(v, "values", "HealthCells", layout.m_HealthCells, 1, 32);
        layout.m_HealthCellStep = schema.Number(v, "values", "HealthCellStep", layout.m_HealthCellStep, 1, 64);
        layout.m_AmmoCells = schema.Integer(v, "values", "AmmoCells", layout.m_AmmoCells, 1, 32);
        layout.m_AmmoCellStep = schema.Number(v, "values", "AmmoCellStep", layout.m_AmmoCellStep, 1, 64);
        layout.m_ItemStep = schema.Number(v, "values", "ItemStep", layout.m_ItemStep, 1, 64);
        layout.m_ShellCount = schema.Integer(v, "values", "ShellCount", layout.m_ShellCount, 1, 64);
        // These fallbacks are written out again instead of being taken from the field, so they
        // have to be kept equal to the header's defaults.
        layout.m_ShellForceMin = Flat(schema.Vector(v, "values", "ShellForceMin", eng::Vector3{40, 250, 0}));
        layout.m_ShellForceMax = Flat(schema.Vector(v, "values", "ShellForceMax", eng::Vector3{100, 350, 0}));
        layout.m_LevelStartWaitTime =
            schema.Number(v, "values", "LevelStartWaitTime", layout.m_LevelStartWaitTime, 0, 30);
        layout.m_TypeTime = schema.Number(v, "values", "TypeTime", layout.m_TypeTime, 0.01f, 30);
        // Each axis is compared by itself: a minimum of (40, 400) against a maximum of (100, 350)
        // fails on y although x is in order.
        if (schema.Ok() && (layout.m_ShellForceMin.x > layout.m_ShellForceMax.x ||
                            layout.m_ShellForceMin.y > layout.m_ShellForceMax.y))
            schema.Fail("values.ShellForceMin", "must not exceed values.ShellForceMax");
    }

    const auto elements = t_Json.find("elements");
    // Unlike "values" and "portrait", this object is required. Failing here also makes Ok() false,
    // which keeps the next line from dereferencing the end iterator.
    if (schema.Ok() && elements == t_Json.end()) schema.Fail("elements", "is missing");
    if (schema.Ok()) ReadPlacements(schema, *elements, "elements", layout.m_Elements);
    // An upright screen may move some elements; the rest keep their wide-screen places.
    const auto portrait = t_Json.find("portrait");
    if (schema.Ok() && portrait != t_Json.end()) ReadPlacements(schema, *portrait, "portrait", layout.m_Portrait);
    // A portrait entry only replaces the place of an existing element, so a misspelt name is an
    // error here instead of an entry that is never looked up.
    for (const auto& [name, placement] : layout.m_Portrait)
        if (schema.Ok() && layout.m_Elements.count(name) == 0)
            schema.Fail("portrait." + name, "names no element of \"elements\"");
    if (!schema.Ok()) {
        t_Error = schema.Error();
        return std::nullopt;
    }
    return layout;
}

HudLayout HudLayout::Load(const std::string& t_Path) {
    eng::JsonSchema reader(t_Path);
    const std::optional<nlohmann::json> json = reader.ReadFile();
    // Holds the reader's message in case the file could not be read; if it was read but is not
    // valid, Parse overwrites it with its own.
    std::string error = reader.Error();
    if (json) {
        if (std::optional<HudLayout> layout = Parse(*json, t_Path, error)) return *layout;
    }
    eng::Log::Error("[HudLayout:Load] " + error + "; the HUD uses its default placements.");
    // The fallback has no elements at all, so each name asked of it is reported once and gets the
    // default placement. The path is kept because those reports name the file.
    HudLayout fallback;
    fallback.m_File = t_Path;
    return fallback;
}

const HudPlacement& HudLayout::Element(std::string_view t_Name, OrientationMode t_Orientation) const {
    // Only an upright screen consults the portrait entries, and a name not found there falls
    // through to the wide-screen lookup with its own fallback.
    if (t_Orientation == OrientationMode::PORTRAIT) {
        const auto it = m_Portrait.find(t_Name);
        if (it != m_Portrait.end()) return it->second;
    }
    return Element(t_Name);
}

const HudPlacement& HudLayout::Element(std::string_view t_Name) const {
    const auto it = m_Elements.find(t_Name);
    if (it != m_Elements.end()) return it->second;
    // operator[] inserts false for a new name, so the first miss logs and sets the mark and later
    // misses stay silent. The map is mutable because this happens in a const lookup.
    if (!m_Reported[std::string(t_Name)]) {
        m_Reported[std::string(t_Name)] = true;
        eng::Log::Error("[HudLayout:Element] " + m_File + ": elements." + std::string(t_Name) +
                        ": is missing; it sits in the middle of its parent.");
    }
    // A reference to a member, like the results above, so it is valid only as long as this layout
    // exists.
    return m_Default;
}

}  // namespace qm
