#pragma once
// An item the player uses by stepping onto it ("Item") or walking into it
// ("Collision_Interactable"). The item component on the collider's object implements it; the
// player's mover finds it through the collider it met. An item with no uses left ignores the
// request.

namespace qm {

class IUsableItem {
public:
    virtual ~IUsableItem() = default;
    virtual void RequestUseItem() = 0;
};

}  // namespace qm
