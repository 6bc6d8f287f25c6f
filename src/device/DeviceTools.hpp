#pragma once
// The device helpers every scene shares, made once when the program starts: the screen-shape
// watcher with the picture sizer, and the screenshot key. They live on kept objects, so the
// title, the game and the result screens all turn with the window and all take screenshots.

namespace eng {
class World;
}

namespace qm {

// Makes what is missing; calling it again (a later scene, a test) changes nothing.
void InstallDeviceTools(eng::World& t_World);

}  // namespace qm
