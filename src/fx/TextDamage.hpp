#pragma once
// The small numbers that float up from a character that takes damage, with a knife or a bullet
// beside them for the kind of hit, and the hourglass of a skipped turn. Pooled: the damage-text
// master hands them out in rotation and each hides itself after a second.
//
// The number sprites are indexed by the amount itself: sprite 0 shows 0, sprite k shows k, and
// the last one stands for its own amount and every larger one. An amount below zero other than a
// skip, or above the last sprite, therefore never reads outside the list.

#include <vector>

#include "core/ObjectPool.hpp"
#include "doors/GameTypes.hpp"

namespace eng {
class SpriteRenderer;
class Tween;
struct Sprite;
}  // namespace eng

namespace qm {

class TextDamage : public PooledObject {
public:
    eng::SpriteRenderer* m_TextSpriteRenderer = nullptr;
    eng::SpriteRenderer* m_DamageTypeRenderer = nullptr;
    std::vector<const eng::Sprite*> m_TextSprites;
    const eng::Sprite* m_SkipTurnSprite = nullptr;
    const eng::Sprite* m_MeleeSprite = nullptr;
    const eng::Sprite* m_RangedSprite = nullptr;
    // The float-up; it moves an object below this one, which sits at its rest position at 0.
    eng::Tween* m_TextAnimation = nullptr;
    float m_HideDelay = 1.0f;

    // The number sprite for an amount (a skip is any amount below zero); -1 when there are none.
    static int TextSpriteIndex(int t_DamageAmount, int t_SpriteCount);

    void Spawn() override {}
    void Spawn(int t_DamageAmount, DamageType t_Type);
    void Hide() override;
    void Reset() override;

private:
    eng::RoutineHandle m_HideTimer;
};

class TextObjectPool : public ObjectPool {};

class TextDamageMaster : public eng::Component {
public:
    static inline TextDamageMaster* m_Instance = nullptr;
    TextObjectPool* m_TextObjectPool = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void RequestTextDamage(Vector3 t_WorldPos, int t_DamageAmount, DamageType t_Type);
};

}  // namespace qm
