/*
 * Checks the enemy templates from both sides. The first test loads the shipped sprites, animations
 * and enemy files and follows the names: from a level to its three templates, from a template to
 * its animation set, from there to the states. The second writes one faulty file at a time into a
 * temporary folder and expects the loader to leave it out and say why.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "../support/TempFolder.hpp"
#include "core/LevelData.hpp"
#include "enemies/EnemyData.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorLibrary.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "run/LevelLibrary.hpp"

using namespace qm;

TEST(EnemyContent, EveryTemplateTheLevelsNameIsDescribedAndAnimated) {
    eng::World world;
    world.GetService<eng::SpriteLibrary>().LoadFolder(QM_SOURCE_ASSETS "/sprites");
    world.GetService<eng::AnimatorLibrary>().LoadFolder(QM_SOURCE_ASSETS "/anim");
    EnemyDataLibrary& enemies = world.GetService<EnemyDataLibrary>();
    // LoadFolder returns the number of files it left out, so 0 means that every template was read.
    // Going on after a failure here would only repeat it as missing enemies.
    ASSERT_EQ(enemies.LoadFolder(QM_SOURCE_ASSETS "/enemies"), 0);
    LevelLibrary& levels = world.CreateObject("Level Library").AddComponent<LevelLibrary>();
    // The environments are listed by hand; a new one is checked only once it is added here.
    for (const EnvironmentType env :
         {EnvironmentType::CITY, EnvironmentType::DESERT, EnvironmentType::FOREST, EnvironmentType::GRAVEYARD,
          EnvironmentType::HOSPITAL, EnvironmentType::SEWERS, EnvironmentType::SWAMP, EnvironmentType::TEMPLE,
          EnvironmentType::TUNDRA, EnvironmentType::VILLAGE}) {
        const LevelData* level = levels.GetLevelData(env);
        ASSERT_NE(level, nullptr);
        // Each level names one template per category. The pair keeps the expected category beside
        // the name, so a zombie entered in the bug slot is caught even though the template itself
        // exists.
        const std::vector<std::pair<std::string, EnemyType>> slots{{level->m_EnemyBugPrefab, EnemyType::BUG},
                                                                   {level->m_EnemyZombiePrefab, EnemyType::ZOMBIE},
                                                                   {level->m_EnemySpecial, EnemyType::SPECIAL}};
        for (const auto& [name, type] : slots) {
            SCOPED_TRACE(level->m_LevelName + ": " + name);
            const EnemyData* data = enemies.Find(name);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->GetEnemyType(), type) << "the template fills the pool of its own category";
            // Looked up by the animation set the data names, not by the template's own name, so
            // several templates can share one set.
            const auto controller = world.GetService<eng::AnimatorLibrary>().Find(data->GetAnimationSet());
            ASSERT_NE(controller, nullptr);
            // All four walking directions are required, but the other actions are sampled with one
            // direction each.
            for (const char* state : {"Walk_Down", "Walk_Up", "Walk_Left", "Walk_Right", "Idle_Left", "Attack_Up",
                                      "Hurt_Right", "Die", "DISABLED"})
                EXPECT_NE(controller->FindState(state), nullptr) << state;
        }
    }
}

TEST(EnemyContent, ABrokenFileIsLeftOutNamingTheFileAndTheField) {
    // Each row pairs a file's text with the word the error must contain. 1e400 is too large for a
    // double, so the JSON parser rejects the text before any field is read, and only the file can
    // be named.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"format": 1, "TemplateName": "Enemy X", "EnemyType": "BUG", "CharacterName": "X", "HealthPoints": 0, "ActionPoints": 1})",
         "HealthPoints"},
        {R"({"format": 1, "TemplateName": "Enemy X", "EnemyType": "UNKNOWN", "CharacterName": "X", "HealthPoints": 1, "ActionPoints": 1})",
         "EnemyType"},
        {R"({"format": 1, "TemplateName": "Enemy X", "Kind": "DRAGON", "EnemyType": "BUG", "CharacterName": "X", "HealthPoints": 1, "ActionPoints": 1})",
         "Kind"},
        {R"({"format": 1, "TemplateName": "Enemy X", "EnemyType": "BUG", "CharacterName": "X", "HealthPoints": 1e400, "ActionPoints": 1})",
         "x.json"},
        {R"({"format": 1, "EnemyType": "BUG"})", "TemplateName"},
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(field);
        qmtest::TempFolder folder;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the file.
        std::ofstream(folder / "x.json") << text;
        eng::World world;
        eng::LogCapture log;
        // One file left out, the only one in the folder.
        EXPECT_EQ(world.GetService<EnemyDataLibrary>().LoadFolder(folder.Path().string()), 1);
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "x.json"));
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, field));
        // A refused template must not stay behind half filled under its name.
        EXPECT_EQ(world.GetService<EnemyDataLibrary>().Find("Enemy X"), nullptr);
    }
}
