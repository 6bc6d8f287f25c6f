#pragma once
// Settings shared by a whole branch of the interface: its alpha (multiplied down the tree; a
// widget whose alpha falls below one half is not drawn, since a one-bit picture cannot blend),
// whether its controls react (interactable) and whether its widgets catch the pointer at all
// (blocksRaycasts). A group that ignores parent groups starts the chain afresh. Only enabled
// groups count.

#include "engine/scene/Component.hpp"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float t_Alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool t_Interactable) { m_Interactable = t_Interactable; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool t_Blocks) { m_BlocksRaycasts = t_Blocks; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool t_Ignore) { m_IgnoreParentGroups = t_Ignore; }

    // What the groups on an object and above it add up to.
    static float EffectiveAlpha(const GameObject& t_Object);
    static bool EffectiveInteractable(const GameObject& t_Object);
    static bool EffectiveBlocksRaycasts(const GameObject& t_Object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace eng
