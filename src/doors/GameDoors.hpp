#pragma once
// The one set of doors the game scene hands out. The scene builds the subsystems, fills one
// GameDoors and gives it to the run controller; the run controller hands it to the player it
// spawns and to the maze; the enemy and item masters hand it to what they spawn. A door the
// scene leaves unset is that subsystem's null object, so a holder never tests for null.
//
// Layers. Every include between game folders points down one fixed order:
//   doors < core < maze < movement < weapons < characters < enemies < items < upgrades < stats
//        < services < audio < ui < fx < device < input < run < autoplay < scenes < app
// so no two folders ever include each other. The doors (this file, Door.hpp and every I*.hpp
// interface, with the plain types they speak) live in doors/, at the bottom, and include only
// the engine and each other. Where a lower folder must call a higher one (the characters their
// run controller, the maze the item and enemy masters), it calls through that folder's door,
// which the higher side hands down. The engine includes no game header, no game folder includes
// scenes/ or app/, and SDL is included only under engine/platform/sdl.
// tools/check_layers.sh checks all of this.

#include "doors/Door.hpp"
#include "doors/IAchievementMaster.hpp"
#include "doors/IAspectRatioWatcher.hpp"
#include "doors/ICameraEffects.hpp"
#include "doors/IEnemyMaster.hpp"
#include "doors/IEnvironmentMaster.hpp"
#include "doors/IGameMaster.hpp"
#include "doors/IHaptics.hpp"
#include "doors/IItemMaster.hpp"
#include "doors/IParticleEffectMaster.hpp"
#include "doors/ISoundMaster.hpp"
#include "doors/IStatTracker.hpp"
#include "doors/IUIMaster.hpp"
#include "doors/IUpgradeMenu.hpp"

namespace qm {

struct GameDoors {
    Door<IGameMaster> m_GameMaster;
    Door<IUIMaster> m_UIMaster;
    Door<IItemMaster> m_ItemMaster;
    Door<IEnemyMaster> m_EnemyMaster;
    Door<ICameraEffects> m_CameraEffects;
    Door<IParticleEffectMaster> m_ParticleEffects;
    Door<IEnvironmentMaster> m_EnvironmentMaster;
    Door<ISoundMaster> m_SoundMaster;
    Door<IStatTracker> m_StatTracker;
    Door<IAchievementMaster> m_AchievementMaster;
    Door<IUpgradeMenu> m_UpgradeMenu;
    Door<IAspectRatioWatcher> m_AspectRatioWatcher;
    Door<IHaptics> m_Haptics;
};

}  // namespace qm
