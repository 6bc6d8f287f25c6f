#pragma once
// Reads a state machine from its JSON file (assets/anim/...). The format, by example:
//
//   {
//     "clipFiles": ["shared.clips.json"],          optional; relative to this file's folder
//     "parameters": { "TimeScale": 1 },            optional; TimeScale is always there
//     "defaultState": "Idle_Down",                 optional; else the first state
//     "clips": {
//       "idle_down": { "sprites": ["hero/idle#0", "hero/idle#1"], "fps": 4 },
//       "walk_down": { "sheet": "hero/walk_down", "fps": 8 },
//       "die": { "frames": [ { "sprite": "hero/die#0", "duration": 0.2 }, { "sprite": "hero/die#1" } ],
//                "fps": 6, "loop": false, "events": [ { "frame": 1, "name": "RequestDeathSort" } ],
//                "endEvent": "AnimationFinishedEvent" },
//       "open": { "sheet": "box/open", "fps": 8, "loop": false,
//                 "tracks": [ { "path": "Item", "keys": [[0, 0, 0], [0.5, 0, 0.75]] } ] },
//       "hidden": { "loop": false }
//     },
//     "states": {
//       "Idle_Down": "idle_down",
//       "Melee_Down": { "clip": "melee_down", "speed": 1.5, "next": "Idle_Down" },
//       "DISABLED": { "clip": { "loop": false } }
//     }
//   }
//
// A clip gives its frames by "sprites" (with "fps"), "sheet" (with "fps") or "frames" (each with
// a "duration" or the clip's "fps"), or none of them (it shows nothing). "loop" defaults to true.
// A clip file holds { "clips": { ... } } only. Anything missing or wrong is reported once, naming
// the file and the field, and the whole controller is replaced by an empty one, so a broken file
// leaves the sprites as they are instead of playing half a state machine.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.hpp"

namespace eng {

class AnimatorControllerLoader {
public:
    // Never null: an empty controller named t_Name when the file is missing or wrong.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& t_Path, std::string t_Name);
    // The same from text; t_File names it in messages and t_Folder resolves "clipFiles".
    static std::shared_ptr<const AnimatorController> LoadText(std::string_view t_Text, std::string t_Name,
                                                              std::string t_File, std::string t_Folder = ".");
};

}  // namespace eng
