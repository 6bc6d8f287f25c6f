#pragma once
// The banner of a level start: over the dark screen before the maze appears, a plate opens, the
// day (or the week, on a week's first day) types itself above a line in the level's colour and
// the level's name below it; after a moment the plate folds away. A new request stops the banner
// that is still running and starts over.

#include <string>

#include "doors/Door.hpp"
#include "doors/IGameMaster.hpp"
#include "engine/base/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class Tween;
class UIImage;
class UIText;
}  // namespace eng

namespace qm {

class QuillTypeWriter;

class GUILevelStarter : public eng::Component {
public:
    eng::Tween* m_ShowAnimation = nullptr;
    eng::Tween* m_HideAnimation = nullptr;
    eng::Tween* m_LineAnimation = nullptr;
    QuillTypeWriter* m_DayTyperGUI = nullptr;
    QuillTypeWriter* m_LevelTyperGUI = nullptr;
    eng::GameObject* m_TypingGUI = nullptr;
    eng::UIImage* m_HorizontalLine = nullptr;
    eng::UIText* m_LevelText = nullptr;
    float m_LevelStartWaitTime = 1.0f;
    // The week number on a week's first day.
    Door<IGameMaster> m_GameMaster;

    void RequestLevelStartEffects(int t_DayNumber, const std::string& t_LevelName, eng::Color t_LevelColor);
    bool IsPlaying() const;

    // "WEEK 2" on a week's first day, else "DAY  03" (two blanks; two digits).
    static std::string DayLabel(int t_DayNumber, int t_WeekNumber);

private:
    void ShowLines(bool t_Show) const;
    eng::Routine LevelStartSequence(int t_DayNumber, std::string t_LevelName);
    eng::RoutineHandle m_LevelStartRoutine;
};

}  // namespace qm
