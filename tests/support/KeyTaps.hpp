#pragma once
// Frames of a world at 60 a second with the input's edges cleared after each, as a platform's
// poll does, and a key tapped over two of them: how the menu tests press keys with no platform
// underneath.

#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"

namespace qmtest {

inline void PlayFrames(eng::World& t_World, int t_Count) {
    for (int i = 0; i < t_Count; ++i) {
        t_World.Frame(1.0f / 60.0f);
        t_World.GetService<eng::Input>().ClearEdges();
    }
}

inline void TapKey(eng::World& t_World, eng::Key t_Key) {
    t_World.GetService<eng::Input>().SetKey(t_Key, true);
    PlayFrames(t_World, 1);
    t_World.GetService<eng::Input>().SetKey(t_Key, false);
    PlayFrames(t_World, 1);
}

}  // namespace qmtest
