#pragma once
// The one place the game's saves and settings are reached from: the save store and the
// preference store of this world. The application opens it on the resolved data folders at
// start-up (tests on a fresh temporary folder). Code that runs before anyone opened it gets a
// store in a private temporary folder, removed with the world, so that nothing ever writes into a
// player's real folders by accident.

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/scene/World.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/PreferenceStore.hpp"
#include "engine/store/SaveStore.hpp"

namespace eng {

class Storage : public Service {
public:
    ~Storage() override;

    void Open(const DataPaths& t_Paths);
    bool IsOpen() const { return m_Save != nullptr; }

    SaveStore& Save();
    PreferenceStore& Preferences();
    const DataPaths& Paths() const { return m_Paths; }
    // Hands t_Hook to both stores, now and whenever they are opened again (SaveStore::SetOnWritten).
    void SetOnWritten(std::function<void()> t_Hook);
    // Runs the hook for a file written beside the stores (a run's recording), as a write of the
    // stores would.
    void NotifyWritten() const {
        if (m_OnWritten) m_OnWritten();
    }

private:
    void OpenTemporary();

    DataPaths m_Paths;
    std::function<void()> m_OnWritten;
    std::unique_ptr<SaveStore> m_Save;
    std::unique_ptr<PreferenceStore> m_Preferences;
    std::filesystem::path m_TemporaryFolder;
};

}  // namespace eng
