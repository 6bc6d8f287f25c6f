#pragma once
// One animation: sprite frames shown one after another for their durations, a loop flag, named
// events raised when given frames begin and an optional end event raised when a non-looping clip
// finishes. A clip may also move child objects (an item box lid, the car driving off) through
// position tracks, keyed in seconds of the clip.
//
// Frames name sprites of the SpriteLibrary; an empty name is a blank frame. A clip may instead
// name a whole sprite sheet ("sheet"), whose frames are looked up when the clip is played, each
// lasting sheetFrameDuration. A clip without frames shows nothing (a "hidden" state).

#include <string>
#include <vector>

#include "engine/base/Vector.hpp"

namespace eng {

struct AnimationFrame {
    std::string sprite;     // empty: nothing is shown during this frame
    float duration = 0.1f;  // seconds at speed 1; always above zero in a loaded clip
};

// Raised when frame `frame` begins (frame 0 when the clip starts, and again on every loop).
struct AnimationEventMark {
    int frame = 0;
    std::string name;
};

struct PositionKey {
    float time = 0.0f;  // seconds from the clip's start
    Vector2 position;   // local position of the tracked object
};

// Moves the object found at `path` below the animated object ("Lid", "Body/Wheel"; empty path: the
// animated object itself) through its keys, straight between keys, held after the last.
struct PositionTrack {
    std::string path;
    std::vector<PositionKey> keys;  // sorted by time
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationFrame> frames;
    std::string sheet;                // when set, the frames come from this sheet at play time
    float sheetFrameDuration = 0.1f;  // seconds per frame of the sheet
    bool loop = true;
    std::vector<AnimationEventMark> events;  // in frame order
    std::string endEvent;                    // raised when a non-looping clip reaches its end
    std::vector<PositionTrack> tracks;

    // The time the last track key lies at (0 without tracks); a clip lasts at least this long.
    float TrackLength() const;

    // Shorthand for code-made clips: every sprite shown for 1 / fps seconds.
    static AnimationClip FromSprites(std::string t_Name, const std::vector<std::string>& t_Sprites, float t_Fps,
                                     bool t_Loop);
};

}  // namespace eng
