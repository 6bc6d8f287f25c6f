#pragma once
// Puts the sound master into a world: the one call a scene makes (the title scene and the game
// scene both may; the second call finds the master already there and returns it). It builds the
// "Sound Master" object, kept across scene loads, with the ambience source, the music player
// (seven looping day sources and the save-theme source on the "Music" group, all muted) and the
// door's ring of effect entities on the "Game" group, and gives them their clips from the sound
// library by name:
//   music/week<W>_day<D>   W 1..4, D 1..7: the week's day layers
//   music/save_theme       between weeks
//   ambience/default       outside levels
// The volumes come from the preferences ("Game_Volume", "Music_Volume").

#include "audio/SoundMaster.hpp"
#include "engine/scene/World.hpp"

namespace qm {

SoundMaster& InstallSoundMaster(eng::World& t_World);

}  // namespace qm
