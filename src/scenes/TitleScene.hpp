#pragma once
// The title scene ("Title Screen"): where the game opens and where the results screens return
// to. It holds the title controller and its screens (ui/title), and the coordinators that live
// across scene loads and belong to the first scene that has them: the sound master and the
// achievements front (which also brings a damaged profile back into use before the title reads
// it).
//
// A new run is loaded into the game scene of this device: "Main Scene [Mobile]" with touch
// controls, "Main Scene [PC]" otherwise. The intro is watched first when the build has one.
// The first-start tutorial is handed in by whoever builds it (OpenTitleTutorial, for the
// program); without it the first start goes straight on to the main menu.

#include "ui/title/GUITitleScreen.hpp"

#include <functional>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace qm {

// The program's first-start tutorial: reports through the kept coordinators (the TLDR
// achievement, the page-turn sound) and explains the on-screen controls whenever they are in
// use, on a touch screen or on a desktop that asked for them.
void OpenTitleTutorial(eng::GameObject& t_Parent, std::function<void()> t_OnClosed);

void BuildTitleScene(eng::World& t_World, const TutorialOpener& t_OpenTutorial);
void RegisterTitleScene(eng::World& t_World, TutorialOpener t_OpenTutorial = {});

}  // namespace qm
