#pragma once
// Particle presets by name, one file each in assets/particles; the name is the file's path below
// the folder without ".json" ("rain", "weather/snow"). By example:
//
//   { "duration": 1, "looping": false, "maxParticles": 24, "rate": 0,
//     "bursts": [ { "time": 0, "count": 16 } ], "lifetime": [0.3, 0.6], "speed": [2, 5],
//     "direction": [0, 1], "spread": 60, "gravity": 1.5, "drag": 2, "wander": 0,
//     "shape": [0.25, 0.25], "size": [1, 2], "endSize": 1, "luminance": "dark",
//     "endLuminance": 128, "sprite": "", "space": "World", "playOnEnable": true,
//     "unscaledTime": false, "sortingLayer": 0, "sortingOrder": 4 }
//
// Every field is optional and takes the default of ParticleSettings. Ranges are a number or
// [min, max]; luminance is 0 ... 255 or "dark" (0), "mid" (128), "light" (255). A file with a
// missing or wrong value is left out, with an error naming the file and the field; asking for it
// then gives settings that emit nothing.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/fx/ParticleSettings.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class GameObject;
class ParticleSystem;

class ParticleLibrary : public Service {
public:
    // Returns the number of files that could not be read, each logged.
    int LoadFolder(const std::string& t_Folder);
    // One preset from text; t_File names it in messages. False (logged) when it is wrong.
    bool LoadText(std::string_view t_Text, const std::string& t_File, const std::string& t_Name);
    void Add(const std::string& t_Name, ParticleSettings t_Settings) { m_Presets[t_Name] = std::move(t_Settings); }

    const ParticleSettings* Find(const std::string& t_Name) const;
    // Settings that emit nothing (one warning per name) when the name is unknown.
    ParticleSettings Get(const std::string& t_Name) const;
    std::size_t size() const { return m_Presets.size(); }

    // Adds a ParticleSystem playing the preset to the object.
    ParticleSystem& AddTo(GameObject& t_Object, const std::string& t_Preset) const;

private:
    std::map<std::string, ParticleSettings> m_Presets;
    mutable std::set<std::string> m_Warned;
};

}  // namespace eng
