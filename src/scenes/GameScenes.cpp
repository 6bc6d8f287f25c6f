/*
 * Registers each scene of the program on the given world through that scene's own register
 * function, passing OpenTitleTutorial along to the title scene.
 */
#include "scenes/GameScenes.hpp"

#include "scenes/IntroScene.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/PlaceholderScene.hpp"
#include "scenes/ResultScenes.hpp"
#include "scenes/TitleScene.hpp"

namespace qm {

void RegisterGameScenes(eng::World& t_World) {
    RegisterPlaceholderScene(t_World);
    RegisterMainScene(t_World);
    RegisterIntroScene(t_World);
    RegisterResultScenes(t_World);
    RegisterTitleScene(t_World, OpenTitleTutorial);
}

}  // namespace qm
