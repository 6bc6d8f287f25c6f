#pragma once
// The "Intro Cutscene" scene: the story told before a first run, page by page, on one canvas
// (the pictures in a frame, the caption card, the typed text, a Skip control and a hint for
// going on), with the pages read from the intro's content file. At its end it opens the game
// scene under the name that fits the controls in use.

namespace eng {
class World;
}

namespace qm {

void BuildIntroScene(eng::World& t_World);
void RegisterIntroScene(eng::World& t_World);

}  // namespace qm
