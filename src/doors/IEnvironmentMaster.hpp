#pragma once
// The environment effects' door (EnvironmentMaster, with the death view): the week's weather
// over the maze and the view of a lost run. The run controller sets the week's effect at week
// starts and resumes, sizes and plays it at level starts, stops it when a level is left, and
// asks for the death view at game over. The null object has no weather and no death view.

#include "doors/GameTypes.hpp"

namespace qm {

class IEnvironmentMaster {
public:
    virtual ~IEnvironmentMaster() = default;
    static IEnvironmentMaster& Null();

    virtual void RequestEnvironmentEffects(EnvironmentType t_DesiredEffect) = 0;
    // The current effect, sized to the maze, and played; nothing when the week has no weather.
    virtual void ResizeEffects(int t_Columns, int t_Rows) = 0;
    virtual void PlayEffects() = 0;
    virtual void StopEffects() = 0;
    // The living view masks give way to the death mask.
    virtual void RequestDeathEffects() = 0;
};

class NullEnvironmentMaster : public IEnvironmentMaster {
public:
    void RequestEnvironmentEffects(EnvironmentType) override {}
    void ResizeEffects(int, int) override {}
    void PlayEffects() override {}
    void StopEffects() override {}
    void RequestDeathEffects() override {}
};

inline IEnvironmentMaster& IEnvironmentMaster::Null() {
    static NullEnvironmentMaster s_Null;
    return s_Null;
}

}  // namespace qm
