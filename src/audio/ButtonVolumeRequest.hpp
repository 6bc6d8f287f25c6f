#pragma once
// The options menu's volume buttons: each steps one of the two volumes (game sounds or music)
// of the sound master, one tenth up or down. Without a sound master the press does nothing.

#include "audio/SoundMaster.hpp"
#include "engine/scene/Component.hpp"

namespace qm {

class ButtonVolumeRequest : public eng::Component {
public:
    SoundMaster::SoundType m_SoundType = SoundMaster::SoundType::GAME;

    void RequestSoundIncrement() {
        if (SoundMaster::m_Instance) SoundMaster::m_Instance->RequestIncrementVolume(m_SoundType);
    }
    void RequestSoundDecrement() {
        if (SoundMaster::m_Instance) SoundMaster::m_Instance->RequestDecrementVolume(m_SoundType);
    }
};

}  // namespace qm
