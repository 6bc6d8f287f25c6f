/*
 * Builds a player from the template of each of three classes and checks that the copy is wired up
 * and bound to its class's live data. One world serves the whole loop, so the copies gather in it.
 * For each class the checks go from the template to the copy, then to its player component, its
 * live data and its equipped weapon.
 */
#include <gtest/gtest.h>

#include "../engine/store/TempFolder.hpp"
#include "characters/PlayerData.hpp"
#include "characters/RangedPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/ContentFolder.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "input/CharacterController2D.hpp"
#include "movement/PlayerMover.hpp"
#include "scenes/PlayerTemplates.hpp"
#include "weapons/PlayerWeaponController.hpp"
#include "weapons/WeaponData.hpp"

using namespace qm;

TEST(PlayerTemplates, EachClassTemplateBuildsAWiredPlayerOnItsLiveData) {
    qmtest::TempFolder folder;
    eng::World world;
    world.GetService<eng::Storage>().Open({folder / "saves", folder / "settings"});
    world.GetService<eng::ContentFolder>().SetRoot(QM_SOURCE_ASSETS);
    RegisterPlayerTemplates(world);
    // The skip indicator's art is not loaded here; its warning is not this test's business.
    eng::LogCapture quiet;

    for (const PlayerClass type : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER}) {
        SCOPED_TRACE(std::string(ToString(type)));
        const eng::Template* prefab = world.FindTemplate(PlayerTemplateName(type));
        // The assertion stands before the dereference below. A missing template ends the whole
        // test, so later classes are not tried.
        ASSERT_NE(prefab, nullptr);
        eng::GameObject& copy = world.Instantiate(*prefab);
        EXPECT_EQ(copy.Name(), PlayerTemplateName(type)) << "the name prefixes the save keys";

        auto* player = copy.GetComponent<RangedPlayer>();
        ASSERT_NE(player, nullptr);
        PlayerData& live = world.GetService<PlayerDataLibrary>().Live(type);
        // Compares addresses, not values: a player holding its own copy of the data would fail
        // here even with equal numbers.
        EXPECT_EQ(player->GetPlayerData(), &live);
        EXPECT_EQ(player->GetClassType(), type);
        EXPECT_EQ(player->GetHealthPoints(), live.GetHealthPoints());
        EXPECT_NE(player->GetPlayerMover(), nullptr);
        EXPECT_NE(player->GetCharacterController(), nullptr);
        ASSERT_NE(player->GetWeaponController(), nullptr);
        const WeaponData* weapon = player->GetWeaponController()->GetEquippedWeaponData();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetName(), live.m_WeaponName);
        EXPECT_TRUE(weapon->IsLive());
        // A fresh player starts with as much ammo as the weapon can hold.
        EXPECT_EQ(player->GetWeaponController()->GetCurrentAmmo(), weapon->GetMaxAmmo());
        EXPECT_EQ(copy.Layer(), Layers::Player);
        EXPECT_EQ(copy.GetComponent<eng::Collider2D>()->tag, "Player");
        EXPECT_EQ(player->GetWeaponController()->m_WeaponMask & eng::LayerBit(Layers::Player), 0)
            << "a shot never meets its shooter";
        EXPECT_FALSE(player->IsHeartBeatAudible());
    }
}
