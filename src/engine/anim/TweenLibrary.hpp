#pragma once
// Tween presets by name, loaded from assets/tweens. Each file is an object of presets; a preset's
// name is the file's path below the folder without ".json", a slash and its key
// ("character/Punch_Left"), and its id defaults to the key. By example:
//
//   {
//     "Punch_Left": { "kind": "Punch", "duration": 0.2, "punch": [-0.1875, 0], "vibrato": 1,
//                     "elasticity": 0, "ease": "Linear" },
//     "Pulse":      { "kind": "Scale", "duration": 0.5, "to": [1.25, 1.25, 1], "loops": -1,
//                     "loopType": "Yoyo", "autoPlay": true },
//     "Shake":      { "kind": "Shake", "duration": 0.25, "strength": [0.25, 0.25], "vibrato": 8 }
//   }
//
// Fields: kind (Move, Punch, Shake, Scale, Rotate, Fade, Float), duration; optional id, delay,
// ease (default OutQuad), loops (default 1, -1 forever), loopType (Restart or Yoyo), from, and
// exactly one of "to" / "by" (Move, Scale, Rotate, Fade, Float), "punch" (Punch) or "strength"
// (Shake); vibrato, elasticity, fadeOut, autoPlay, restartOnEnable, unscaledTime, timeScale.
// A preset with a missing or wrong field is left out, with an error naming the file and field.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/TweenSettings.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class GameObject;
class Tween;

class TweenLibrary : public Service {
public:
    // Returns the number of presets (or files) that could not be read, each logged.
    int LoadFolder(const std::string& t_Folder);
    // One file's text; t_File names it in messages, t_Prefix goes before each key ("hud/").
    int LoadText(std::string_view t_Text, const std::string& t_File, const std::string& t_Prefix);
    void Add(const std::string& t_Name, TweenSettings t_Settings);

    const TweenSettings* Find(const std::string& t_Name) const;
    std::size_t size() const { return m_Presets.size(); }

    // Adds a Tween playing the preset to the object. An unknown preset is warned about once and
    // gives a tween that does nothing, so that a missing asset shows as a missing motion only.
    Tween& AddTo(GameObject& t_Object, const std::string& t_Preset);
    // Adds one tween for each preset whose name begins with t_Prefix ("character/"); returns how many.
    int AddAll(GameObject& t_Object, std::string_view t_Prefix);

private:
    std::map<std::string, TweenSettings, std::less<>> m_Presets;
    mutable std::set<std::string> m_Warned;
};

}  // namespace eng
