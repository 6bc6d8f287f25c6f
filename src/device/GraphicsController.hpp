#pragma once
// Owns the frame rate the game runs at and remembers it in the player's settings ("Frame_Rate"),
// so a choice made in the options menu holds in every later session. One controller lives for
// the whole process: the first one made claims the instance and survives scene loads, a later
// copy (the next load of the game scene) removes its own object.
//
// A frame rate given on the command line (--fps) is the device's override: it paces this process
// only, and the stored choice is neither changed nor lost by it.

#include "doors/IGraphicsController.hpp"
#include "doors/ISaveable.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class GraphicsController : public eng::Component, public IGraphicsController, public ISaveable {
public:
    static inline GraphicsController* m_Instance = nullptr;

    int m_CurrentFrameRate = kDefaultFrameRate;

    void Awake() override;
    void OnDestroy() override;

    void SetFrameRate(int t_FrameRate) override;
    int GetFrameRate() const override { return m_CurrentFrameRate; }

    // Writes m_CurrentFrameRate to "Frame_Rate".
    void CacheState() override;
    // Reads "Frame_Rate", then applies it as SetFrameRate does, so a stored rate outside
    // 30 ... 120 is written back clamped. Without a stored rate it applies the display's refresh
    // rate (60 where unknown) and stores nothing.
    void LoadState() override;
    // Settings are not part of a run: nothing to delete.
    void DeleteState() override {}
};

}  // namespace qm
