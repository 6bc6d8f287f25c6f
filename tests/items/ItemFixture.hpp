#pragma once
// The player's arena with the day's items: the real item master (pools, gas can, car, upgrade
// pick-up) and the HUD with its two menus, reached through the game's doors, with the run
// controller's door counting the level requests and a recorder for the statistics.

#include <string>

#include "../characters/PlayerFixture.hpp"
#include "../support/GameMasterDoor.hpp"
#include "doors/IStatTracker.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/physics/Collider2D.hpp"
#include "items/CarItem.hpp"
#include "items/ItemBox.hpp"
#include "items/ItemMaster.hpp"
#include "ui/ItemsAndMenus.hpp"
#include "ui/UIMaster.hpp"
#include "upgrades/GUICarMenu.hpp"
#include "upgrades/GUIUpgradeMenuV2.hpp"

namespace qm::test {

class CountingStats final : public NullStatTracker {
public:
    int upgradesPurchased = 0;
    int roadKills = 0;
    PlayerClass GetPlayerClass() const override { return PlayerClass::HUNTER; }
    void SetDaysSurvived(int) override {}
    void StartClock() override {}
    void StopClock() override {}
    void ShotFired() override {}
    void KnifeKill() override {}
    void HealthUsed() override {}
    void DamageTaken(int) override {}
    void Suicide() override {}
    void EnemyDefeated() override {}
    void RoadKill() override { ++roadKills; }
    void SetKilledByEnemy(const std::string&) override {}
    void UpgradePurchased() override { ++upgradesPurchased; }
    void UsedContinue() override {}
    GameRank GetRank() override { return GameRank::NONE; }
    void CacheState() override {}
    void LoadState() override {}
    void SavePlaytime() override {}
};

class ItemArena : public Arena {
public:
    // The corridor the item tests walk: the player starts at (1, 1) facing a row of free tiles.
    void BuildDay(int t_Day = 2, int t_Week = 1) {
        // The game's own pictures and state machines, so the items animate as they do in play.
        world.GetService<eng::SpriteLibrary>().LoadFolder(QM_SOURCE_ASSETS "/sprites");
        world.GetService<eng::AnimatorLibrary>().LoadFolder(QM_SOURCE_ASSETS "/anim");
        Build({"########", "#......#", "########"}, {1, 1});
        master->m_Calendar.m_Day = t_Day;
        master->m_Calendar.m_Week = t_Week;
        run = std::make_unique<qmtest::GameMasterDoor>(*master);
        doors.m_GameMaster = *run;
        doors.m_StatTracker = stats;
        built = BuildItemsAndMenus(world, doors);
        items = built.items;
        hud = built.hud;
        Frames(1);
    }

    qm::Item* SpawnAt(ItemType t_Type, Vector2Int t_Tile) {
        return dynamic_cast<qm::Item*>(items->Spawn(t_Type, Vector2(t_Tile)));
    }
    // One step of the player, its slide run to the end and the triggers settled.
    void Step(Vector2Int t_Direction) {
        StartRound();
        mover->RequestMove(t_Direction);
        Settle();
        Frames(2);
    }
    ItemBox* Box() const { return dynamic_cast<ItemBox*>(items->ItemBoxPool->m_PooledObjs.front()); }

    CountingStats stats;
    std::unique_ptr<qmtest::GameMasterDoor> run;
    GameDoors doors;
    ItemsAndMenus built;
    ItemMaster* items = nullptr;
    UIMaster* hud = nullptr;
};

}  // namespace qm::test
