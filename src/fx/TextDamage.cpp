/*
 * Shows a damage number with an icon for the kind of hit, then hides it after a delay. The master
 * takes a text from its pool and calls Spawn with the amount and type. Spawn sets the sprites,
 * restarts the animation and arms a timer, which later hides the text and resets it.
 */
#include "fx/TextDamage.hpp"

#include <algorithm>

#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace qm {

// With ten sprites, 4 gives index 4, 12 gives 9 and -3 gives 0.
int TextDamage::TextSpriteIndex(int t_DamageAmount, int t_SpriteCount) {
    if (t_SpriteCount <= 0) return -1;
    return std::clamp(t_DamageAmount, 0, t_SpriteCount - 1);
}

void TextDamage::Spawn(int t_DamageAmount, DamageType t_Type) {
    const eng::Sprite* text = nullptr;
    if (t_DamageAmount < 0) {
        text = m_SkipTurnSprite;
    } else {
        const int index = TextSpriteIndex(t_DamageAmount, static_cast<int>(m_TextSprites.size()));
        if (index >= 0) text = m_TextSprites[static_cast<std::size_t>(index)];
    }
    // A type other than melee or ranged gets no icon, so only the text shows.
    const eng::Sprite* icon = t_Type == DamageType::MELEE    ? m_MeleeSprite
                              : t_Type == DamageType::RANGED ? m_RangedSprite
                                                             : nullptr;
    if (m_TextSpriteRenderer) {
        m_TextSpriteRenderer->SetSprite(text);
        m_TextSpriteRenderer->SetEnabled(true);
    }
    if (m_DamageTypeRenderer) {
        m_DamageTypeRenderer->SetSprite(icon);
        m_DamageTypeRenderer->SetEnabled(true);
    }
    m_Spawned = true;
    if (m_TextAnimation) eng::TweenPlayer::Restart(*m_TextAnimation);
    // A text reused before its delay ran out still has its old timer, which would hide the new
    // number too early.
    StopRoutine(m_HideTimer);
    m_HideTimer = Invoke(
        [this]() {
            // The handle is dropped first because Reset stops whatever m_HideTimer holds, which
            // would be the very timer this callback runs from.
            m_HideTimer = {};
            if (!m_Spawned) return;
            Hide();
            Reset();
        },
        m_HideDelay);
}

void TextDamage::Hide() {
    for (eng::SpriteRenderer* renderer : {m_TextSpriteRenderer, m_DamageTypeRenderer}) {
        if (renderer == nullptr) continue;
        renderer->SetEnabled(false);
        renderer->SetSprite(nullptr);
    }
}

// Hide takes the pictures away, while this ends the rest: the position returns to the parent's
// origin, and the pending timer and the animation stop.
void TextDamage::Reset() {
    m_Spawned = false;
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    StopRoutine(m_HideTimer);
    if (m_TextAnimation) eng::TweenPlayer::Pause(*m_TextAnimation);
}

void TextDamageMaster::Awake() {
    // An instance that fails the claim stops here and does not look for a pool.
    if (!eng::ClaimInstance(m_Instance, *this, false)) return;
    if (m_TextObjectPool == nullptr) m_TextObjectPool = GetComponent<TextObjectPool>();
}

void TextDamageMaster::OnDestroy() { eng::ReleaseInstance(m_Instance, *this); }

void TextDamageMaster::RequestTextDamage(Vector3 t_WorldPos, int t_DamageAmount, DamageType t_Type) {
    if (m_TextObjectPool == nullptr) return;
    // The cast gives null both when the pool returns nothing and when its member is no TextDamage;
    // the request is then dropped.
    auto* text = dynamic_cast<TextDamage*>(m_TextObjectPool->RequestSpawn(t_WorldPos, 0.0f));
    // TextDamage's Spawn without arguments is empty, so the number appears only through this call.
    if (text) text->Spawn(t_DamageAmount, t_Type);
}

}  // namespace qm
