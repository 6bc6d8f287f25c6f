#pragma once
// The keys of the run's save files and of the profile, defined once and grouped by the file
// they live in (the file names are in SaveFiles.hpp). Every owner that writes or reads a key
// names it from here, so a key can never be spelled two ways by its writer and its reader. A
// key that begins with an object's name is given as its suffix ("_Position" after "Survivor").

namespace qm::SaveKeys {

// In every run file: the version of the run's contents and the save point that wrote the file.
// A set whose files name different save points is not one run.
inline constexpr const char* kSaveVersion = "Save_Version";
inline constexpr const char* kSavePoint = "Save_Point";
// The run files the save point wrote, one name a line: one that is missing later was lost since.
inline constexpr const char* kSaveFiles = "Save_Files";

// The Game file: the run controller's calendar, continue flags and level order.
namespace Game {
inline constexpr const char* kSaveVersion = SaveKeys::kSaveVersion;
inline constexpr const char* kGameOver = "Game_Over";
inline constexpr const char* kDay = "Day";
inline constexpr const char* kWeek = "Week";
inline constexpr const char* kEnemyCount = "Enemy_Count";
inline constexpr const char* kDaysPerAddEnemy = "Days_Per_Add_Enemy";
inline constexpr const char* kShownContinue = "Shown_Continue";
inline constexpr const char* kAcceptedContinue = "Accepted_Continue";
inline constexpr const char* kLevelOrder = "Level_Order";
// The seed the run began with (decimal text: it does not fit an int) and the rules' random
// stream as it stood at the save point (four 32-bit words).
inline constexpr const char* kSeed = "Seed";
inline constexpr const char* kRulesRandom = "Rules_Random";
// How many times the run was resumed and played on to a save point.
inline constexpr const char* kResumes = "Resumes";
// The save point was made as the upgrade menu closed: a resume goes on to the next level.
inline constexpr const char* kUpgradeMenuClosed = "Upgrade_Menu_Closed";
}  // namespace Game

// The Maze file: the size the run controller caches and the grid the maze caches.
namespace Maze {
inline constexpr const char* kLevelRows = "Level_Rows";
inline constexpr const char* kLevelColumns = "Level_Columns";
inline constexpr const char* kMaze = "Maze";
}  // namespace Maze

// The Items file: the item master's counters and each spawned item.
namespace Items {
inline constexpr const char* kItemBoxPerWeek = "ItemBox_PerWeek";
inline constexpr const char* kUpgradesToSpawn = "Upgrades_To_Spawn";
inline constexpr const char* kAvailableUpgrades = "Available_Upgrades";
inline constexpr const char* kItemBoxSpawnedThisWeek = "ItemBox_Spawned_This_Week";
inline constexpr const char* kItemBoxSpawned = "ItemBox_Spawned";
inline constexpr const char* kItemBoxesOpenedThisWeek = "ItemBoxes_Opened_This_Week";
inline constexpr const char* kItemBoxesOpened = "ItemBoxes_Opened";
inline constexpr const char* kHealthItemsSpawned = "Health_Items_Spawned";
inline constexpr const char* kAmmoItemsSpawned = "Ammo_Items_Spawned";
// After an item's object name ("Gas Can_Spawned", "CarItem_Position").
inline constexpr const char* kSpawnedSuffix = "_Spawned";
inline constexpr const char* kPositionSuffix = "_Position";
// After an item box's object name: its chance of an upgrade, worked out when it spawned, so a
// resumed box opens as it would have.
inline constexpr const char* kUpgradeChanceSuffix = "_Upgrade_Chance";
inline constexpr const char* kCarPrefix = "CarItem";
inline constexpr const char* kCarSpawned = "CarItem_Spawned";
inline constexpr const char* kCarPosition = "CarItem_Position";
inline constexpr const char* kCarLocked = "CarItem_Locked";
}  // namespace Items

// The Actors file (enemies) and the player's own entries in the Player file: after the
// character object's name.
namespace Actors {
inline constexpr const char* kPositionSuffix = "_Position";
inline constexpr const char* kHealthSuffix = "_Health";
// The Actors file's own: the names of the living enemies in the order they entered the level,
// one per line, so that a resumed level hands out the turns in the same order.
inline constexpr const char* kTurnOrder = "Turn_Order";
// After every pool entry's name, living or not: what its brain carries from one spawn of the entry
// to the next (a spawn leaves it as it was), so that a resumed week's enemies decide as before.
inline constexpr const char* kAlertedSuffix = "_Alerted";
inline constexpr const char* kHuntingTurnsSuffix = "_Hunting_Turns";
inline constexpr const char* kDirectionSuffix = "_Direction";
}  // namespace Actors

// The Player file: the class, the player data, the gun.
namespace Player {
inline constexpr const char* kPlayerClass = "Player_Class";
// The date of the daily run the title started ("2027-01-04"); empty for another run.
inline constexpr const char* kNextRunDaily = "Next_Run_Daily";
inline constexpr const char* kHealthPoints = "Health_Points";
inline constexpr const char* kFlashlight = "Has_Flashlight";
inline constexpr const char* kKnifeDamage = "Knife_Damage";
inline constexpr const char* kMedkits = "Medkits";
inline constexpr const char* kCurrentAmmo = "Current_Ammo";
// After a weapon's name.
inline constexpr const char* kMaxAmmoSuffix = "_MaxAmmo";
inline constexpr const char* kDamageIndexSuffix = "_DamageIndex";
inline constexpr const char* kDestroyWallsSuffix = "_DestroyWalls";
inline constexpr const char* kKnockbackSuffix = "_Knockback";
inline constexpr const char* kPierceSuffix = "_Pierce";
}  // namespace Player

// The Run file: the statistics of the run.
namespace Run {
inline constexpr const char* kContinues = "Continues";
inline constexpr const char* kDaysSurvived = "Days_Survived";
inline constexpr const char* kUpgradesPurchased = "Upgrades_Purchased";
inline constexpr const char* kEnemiesDefeated = "Enemies_Defeated";
inline constexpr const char* kShotsFired = "Shots_Fired";
inline constexpr const char* kKnifeKills = "Knife_Kills";
inline constexpr const char* kRoadKills = "Road_Kills";
inline constexpr const char* kHealthItemsUsed = "Health_Items_Used";
inline constexpr const char* kDamageTaken = "Damage_Taken";
inline constexpr const char* kPlayTimeSeconds = "PlayTime_Seconds";
inline constexpr const char* kPlayTimeMinutes = "PlayTime_Minutes";
inline constexpr const char* kPlayTimeHours = "PlayTime_Hours";
inline constexpr const char* kKilledBy = "Killed_By";
inline constexpr const char* kDailyDate = "Daily_Date";          // a daily run's date; empty for another run
inline constexpr const char* kDailyPractice = "Daily_Practice";  // a later attempt of the date
// The name of the run's recording in the data folder's recordings/ (a file name only, never a
// path); absent in a run stored before runs were recorded: its resume starts a new recording.
inline constexpr const char* kRecording = "Recording";
}  // namespace Run

// The Upgrades file: uses left, after an upgrade's name.
namespace Upgrades {
inline constexpr const char* kUsesSuffix = "_Upgrade";
// The names of the upgrades still on offer, one per line, in the order the last menu left them:
// each menu shuffles on from that order, so a resumed run offers what the unbroken one would.
inline constexpr const char* kOfferOrder = "Offer_Order";
}  // namespace Upgrades

// The Save file (the profile): after a class's name, and the first-start flags.
namespace Profile {
inline constexpr const char* kProfileVersion = "Profile_Version";
inline constexpr const char* kShownTutorial = "Shown_Tutorial";
inline constexpr const char* kShownIntro = "Shown_Intro";
inline constexpr const char* kUnlockedSuffix = "_Unlocked";
inline constexpr const char* kRankSuffix = "_Rank";
// The best time in seconds, one value (stats/BestTime.hpp); older profiles keep it in three parts.
inline constexpr const char* kBestTimeSuffix = "_Best_Time";
inline constexpr const char* kHoursSuffix = "_Hours";
inline constexpr const char* kMinutesSuffix = "_Minutes";
inline constexpr const char* kSecondsSuffix = "_Seconds";
}  // namespace Profile

}  // namespace qm::SaveKeys
