/*
 * Keeps at most one provider for the leaderboard service and replaces it only when the preferences
 * name another address or player. Connect comes first; without a provider, the other two calls do
 * nothing.
 */
#include "services/BoardLink.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/Storage.hpp"

namespace qm {

namespace {

constexpr const char* kDefaultName = "Player";
constexpr const char* kOutboxFolder = "board-outbox";

}  // namespace

// The returned reference lasts only until a later call drops or replaces the provider.
IGameServiceProvider& BoardLink::Connect(eng::World& t_World) {
    eng::Storage& storage = t_World.GetService<eng::Storage>();
    const eng::PreferenceStore& preferences = storage.Preferences();
    BoardSettings settings;
    settings.address = preferences.GetString(PreferenceKeys::kBoardAddress);
    settings.name = preferences.GetString(PreferenceKeys::kBoardName, kDefaultName);
    if (settings.address.empty()) {
        m_Provider.reset();
        m_Settings = settings;
        return IGameServiceProvider::Null();
    }
    if (!m_Provider || settings.address != m_Settings.address || settings.name != m_Settings.name) {
        // The old provider is destroyed before the new one is made, so two never work on the same
        // outbox folder at once.
        m_Provider.reset();
        m_Provider = std::make_unique<BoardServiceProvider>(settings, storage.Paths().saves / kOutboxFolder);
        m_Settings = settings;
    }
    return *m_Provider;
}

void BoardLink::SubmitFinishedRun(const std::string& t_ResultLine) {
    if (!m_Provider) return;
    // An unset function counts as no recording; calling it empty would throw.
    const std::string recording = m_FinishedRecording ? m_FinishedRecording() : std::string();
    if (recording.empty()) {
        eng::Log::Info("[BoardLink] The run is not sent to the leaderboard service: no recording of it was kept.");
        return;
    }
    eng::Log::Info("[BoardLink] Sending the run to the leaderboard service at " + m_Settings.address + ".");
    m_Provider->SubmitRun(recording, t_ResultLine);
}

void BoardLink::WaitUntilSent() {
    if (m_Provider) m_Provider->WaitUntilIdle();
}

}  // namespace qm
