#pragma once
// The haptics' door (Haptics): the player calls it when it is hit and when it dies, so the hand
// holding the phone or the pad feels it. It must buzz only when the player's setting allows and
// the device can; the null object buzzes never.

namespace qm {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    static IHaptics& Null();

    // A short buzz: the player took damage.
    virtual void PlayerHit() = 0;
    // A long one: the player died.
    virtual void PlayerDied() = 0;
};

class NullHaptics : public IHaptics {
public:
    void PlayerHit() override {}
    void PlayerDied() override {}
};

inline IHaptics& IHaptics::Null() {
    static NullHaptics s_Null;
    return s_Null;
}

}  // namespace qm
