#pragma once
// Reduces the directions a player holds in one frame to a single grid direction, so that the
// character never receives a diagonal. One held direction moves that way. When a second,
// perpendicular direction joins it, the one pressed most recently wins; when one of the two is
// let go, the other takes over again. Opposite directions cancel to no move.
//
// It remembers the last direction that went down across frames: that memory is what lets a
// newly pressed key override a key that is still held.

#include "doors/GameTypes.hpp"

namespace qm {

class InputCleaner {
public:
    // The went-down directions of the last call (as passed in).
    Vector2 m_DownInputs;
    // The held directions of the last call (as passed in).
    Vector2 m_PressInputs;
    // The most recent non-zero went-down vector; zero until something went down.
    Vector2 m_LastDownInput;

    // t_FramePressInput: the sum of the unit directions held this frame; t_FrameDownInput: the
    // sum of those that went down this frame. Returns zero or one of the four unit directions.
    Vector2Int GetCleanVector2Int(Vector2 t_FramePressInput, Vector2 t_FrameDownInput);
};

}  // namespace qm
