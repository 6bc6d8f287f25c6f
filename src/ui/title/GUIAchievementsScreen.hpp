#pragma once
// The achievements screen of the title: the sixteen achievements with their medals, each read
// from the profile every time the screen opens. An earned one shows its medal and its name; one
// not yet earned shows the greyed medal and a greyed name. The entry with the focus (moved by
// the keyboard, the pad or the pointer) says below how it is earned.

#include <array>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/scene/Component.hpp"
#include "services/AchievementNames.hpp"

namespace eng {
class GameObject;
class Selectable;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class GUIAchievementsScreen : public eng::Component {
public:
    struct Entry {
        eng::Selectable* m_Control = nullptr;
        eng::UIImage* m_Medal = nullptr;
        eng::UIText* m_Name = nullptr;
        // Laid over the name of one not yet earned.
        eng::GameObject* m_Veil = nullptr;
    };

    std::array<Entry, kAchievementCount> m_Entries{};
    std::array<const eng::Sprite*, kAchievementCount> m_EarnedMedals{};
    std::array<const eng::Sprite*, kAchievementCount> m_LockedMedals{};
    eng::UIText* m_DescriptionText = nullptr;
    eng::UIText* m_CountText = nullptr;

    void OnEnable() override;
    void Update() override;

    // Reads the profile again and shows what it holds.
    void Refresh();
    bool Earned(AchievmentType t_Achievement) const;

private:
    void Describe(const eng::Selectable* t_Focus);

    std::vector<AchievmentType> m_Earned;
    const eng::Selectable* m_Described = nullptr;
};

}  // namespace qm
