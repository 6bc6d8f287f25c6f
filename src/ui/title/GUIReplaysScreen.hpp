#pragma once
// The title's Replays list: every recorded run of the recordings folder, newest first, one row
// each ("2027-01-03 18:40  Survivor  Win  Day 28"), read again every time the screen opens. The
// rows show one page at a time; Newer and Older turn the pages (Left and Right do too, from a
// row), and an empty folder says so. Choosing a row hands its file to the title, which asks the
// launcher to play it in the viewer.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "services/RecordingFolder.hpp"

namespace eng {
class Selectable;
class UIButton;
class UIText;
}  // namespace eng

namespace qm {

// "2027-01-03 18:40  Survivor  Win  Day 28", "...  Died day 12", "...  Unfinished"; t_Short
// leaves the year out, for the narrow screens.
std::string ReplayRowText(const RecordingEntry& t_Entry, bool t_Short = false);

class GUIReplaysScreen : public eng::Component {
public:
    struct Row {
        eng::UIButton* m_Control = nullptr;
        eng::UIText* m_Text = nullptr;
    };

    std::vector<Row> m_Rows;
    eng::UIButton* m_NewerButton = nullptr;
    eng::UIButton* m_OlderButton = nullptr;
    eng::UIButton* m_BackButton = nullptr;
    eng::UIText* m_EmptyText = nullptr;
    eng::UIText* m_PageText = nullptr;
    // Called with the chosen recording's path.
    std::function<void(const std::filesystem::path&)> m_OnChosen;

    void OnEnable() override;
    void Update() override;

    // Reads the folder again and shows the first page.
    void Refresh();
    void TurnPage(int t_Pages);
    // The narrow screens show the rows without the year.
    void SetNarrow(bool t_Narrow);
    void Choose(std::size_t t_Row);
    // Where the focus goes when the screen opens: the newest run, or Back.
    eng::Selectable* FirstFocus() const;

    const std::vector<RecordingEntry>& Entries() const { return m_Entries; }
    int Page() const { return m_Page; }

private:
    void ShowPage();
    int PageCount() const;

    std::filesystem::path m_Folder;
    std::vector<RecordingEntry> m_Entries;
    int m_Page = 0;
    bool m_Narrow = false;
};

}  // namespace qm
