// The cost of the save at every level start: a run's seven files cached and committed, each
// commit a crash-safe replacement (temporary file, fsync, rename, folder fsync); and the
// resume's reads of the same files by a store that has not seen them yet.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SaveStore.hpp"

namespace {

// Times a run's save and its reading back, on real files in a temporary folder. BenchFolder owns
// that folder: it clears it on construction and deletes it on destruction, so it has to be
// declared before the store that uses it. CacheRun writes a typical run's values into a store's
// cache, and a Commit for each name in kRunFiles then puts them on disk. One benchmark repeats
// caching and committing; the other commits once and then times new stores reading the files.
class BenchFolder {
public:
    // The process id in the name keeps two benchmark processes running at once out of each other's
    // folder.
    BenchFolder() : m_Path(std::filesystem::temp_directory_path() / ("quellmoor-bench-" + std::to_string(::getpid()))) {
        // Process ids are reused, so a run that was cut short may have left files under this name.
        std::filesystem::remove_all(m_Path);
    }
    ~BenchFolder() { std::filesystem::remove_all(m_Path); }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// These must match the file names CacheRun writes to: a file missing here would be cached but not
// committed. The item count in BM_SaveCommitRun relies on there being seven.
const char* const kRunFiles[] = {"Items", "Game", "Maze", "Actors", "Player", "Run", "Upgrades"};

// Nothing here asks for a commit; the caller does that afterwards, file by file. t_Day changes the
// values in Game, Maze and Run, while the other four files get the same values each time.
void CacheRun(eng::SaveStore& t_Store, int t_Day) {
    using eng::Location;
    const auto c = Location::Cache;
    t_Store.Write("Game_Over", false, "Game", c);
    t_Store.Write("Day", t_Day, "Game", c);
    t_Store.Write("Week", 1 + t_Day / 7, "Game", c);
    t_Store.Write("Enemy_Count", 5, "Game", c);
    t_Store.Write("Days_Per_Add_Enemy", 2, "Game", c);
    t_Store.Write("Shown_Continue", false, "Game", c);
    t_Store.Write("Accepted_Continue", false, "Game", c);
    t_Store.Write("Level_Order", std::vector<int>{3, 2, 7, 1}, "Game", c);

    eng::IntGrid maze(17, std::vector<int>(17));
    // A cheap pattern of values from 0 to 7 that moves on by one each day: cell (2, 3) on day 10
    // is (62 + 51 + 10) % 8 = 3.
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 17; ++y) maze[x][y] = (x * 31 + y * 17 + t_Day) % 8;
    t_Store.Write("Level_Rows", 17, "Maze", c);
    t_Store.Write("Level_Columns", 17, "Maze", c);
    t_Store.Write("Maze", maze, "Maze", c);

    for (int i = 0; i < 9; ++i) t_Store.Write("Counter_" + std::to_string(i), i, "Items", c);
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Pickup [" + std::to_string(i) + "]";
        t_Store.Write(name + "_Spawned", true, "Items", c);
        t_Store.Write(name + "_Position", eng::Vector3(static_cast<float>(i), 3.0f, 0.0f), "Items", c);
    }
    t_Store.Write("Gas Can_Spawned", true, "Items", c);
    t_Store.Write("Gas Can_Position", eng::Vector3(4, 5, 0), "Items", c);
    t_Store.Write("CarItem_Spawned", true, "Items", c);
    t_Store.Write("CarItem_Position", eng::Vector3(0, 8, 0), "Items", c);
    t_Store.Write("CarItem_Locked", true, "Items", c);

    // BM_ResumeReadRun reads one of these keys by its full name, so the spelling and the index
    // range matter there.
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Zombie [" + std::to_string(i) + "]";
        t_Store.Write(name + "_Position", eng::Vector3(static_cast<float>(i), 9.0f, 0.0f), "Actors", c);
        t_Store.Write(name + "_Health", 2, "Actors", c);
    }

    t_Store.Write("Player_Class", 2, "Player", c);
    t_Store.Write("Assault_Position", eng::Vector3(1, 1, 0), "Player", c);
    t_Store.Write("Assault_Health", 3, "Player", c);
    t_Store.Write("Health_Points", 4, "Player", c);
    t_Store.Write("Has_Flashlight", false, "Player", c);
    t_Store.Write("Knife_Damage", 1, "Player", c);
    t_Store.Write("Medkits", 1, "Player", c);
    t_Store.Write("Current_Ammo", 3, "Player", c);
    t_Store.Write("Rifle_MaxAmmo", 4, "Player", c);
    t_Store.Write("Rifle_DamageIndex", std::vector<int>{2, 1, 1, 1, 1}, "Player", c);
    t_Store.Write("Rifle_DestroyWalls", false, "Player", c);
    t_Store.Write("Rifle_Knockback", false, "Player", c);
    t_Store.Write("Rifle_Pierce", false, "Player", c);
    t_Store.Write("Pistol_MaxAmmo", 6, "Player", c);
    t_Store.Write("Pistol_DamageIndex", std::vector<int>{1, 1, 1, 1, 1}, "Player", c);

    for (const char* k : {"Continues", "Days_Survived", "Upgrades_Purchased", "Enemies_Defeated", "Shots_Fired",
                          "Knife_Kills", "Road_Kills", "Health_Items_Used", "Damage_Taken"})
        t_Store.Write(k, t_Day, "Run", c);
    t_Store.Write("PlayTime_Seconds", 12.5f, "Run", c);
    t_Store.Write("PlayTime_Minutes", 3.0f, "Run", c);
    t_Store.Write("PlayTime_Hours", 0.0f, "Run", c);
    t_Store.Write("Killed_By", std::string("UNKNOWN"), "Run", c);

    for (int i = 0; i < 10; ++i) t_Store.Write("Upgrade_" + std::to_string(i) + "_Upgrade", 1, "Upgrades", c);
}

void BM_SaveCommitRun(benchmark::State& t_State) {
    BenchFolder dir;
    eng::SaveStore store(dir.Path());
    int day = 0;
    for (auto _ : t_State) {
        // Caching is inside the timed loop, so the result covers it as well as the commits. The
        // day starts at 1 and grows, so successive commits do not carry identical data.
        CacheRun(store, ++day);
        for (const char* file : kRunFiles)
            if (!store.Commit(file)) t_State.SkipWithError("commit failed");
    }
    // Seven files per iteration, so the reported item rate is files committed per second.
    t_State.SetItemsProcessed(t_State.iterations() * 7);
}
BENCHMARK(BM_SaveCommitRun)->Unit(benchmark::kMillisecond);

void BM_ResumeReadRun(benchmark::State& t_State) {
    BenchFolder dir;
    {
        // The writing store lives in its own block and is gone before the timing starts.
        eng::SaveStore store(dir.Path());
        CacheRun(store, 10);
        for (const char* file : kRunFiles) store.Commit(file);
    }
    for (auto _ : t_State) {
        // A new store each time, so no iteration can use what an earlier one had already loaded.
        // The reads below take one value from each of the seven files, so none is left out.
        const eng::SaveStore fresh(dir.Path());
        benchmark::DoNotOptimize(fresh.Read<int>("Day", "Game"));
        benchmark::DoNotOptimize(fresh.Read<eng::IntGrid>("Maze", "Maze"));
        benchmark::DoNotOptimize(fresh.Read<eng::Vector3>("Zombie [3]_Position", "Actors"));
        benchmark::DoNotOptimize(fresh.Read<bool>("Pickup [2]_Spawned", false, "Items"));
        benchmark::DoNotOptimize(fresh.Read<float>("PlayTime_Seconds", "Run"));
        benchmark::DoNotOptimize(fresh.Read<int>("Medkits", "Player"));
        benchmark::DoNotOptimize(fresh.Read<int>("Upgrade_1_Upgrade", 0, "Upgrades"));
    }
}
BENCHMARK(BM_ResumeReadRun)->Unit(benchmark::kMicrosecond);

}  // namespace
