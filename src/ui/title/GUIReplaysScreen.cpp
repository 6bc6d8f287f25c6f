/*
 * Lists the recorded runs a page at a time. Refresh reads the folder into m_Entries and goes back
 * to page 0; ShowPage then maps the entries from m_Page * m_Rows.size() onward to the row widgets
 * and rebuilds the focus links. TurnPage and SetNarrow change one piece of state and call ShowPage
 * again without touching the folder. Choose uses the same page arithmetic to turn a row back into
 * a file.
 */
#include "ui/title/GUIReplaysScreen.hpp"

#include <algorithm>
#include <cctype>

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/RowNavigation.hpp"

namespace qm {

namespace {

// "Survivor" for "SURVIVOR".
std::string ClassWord(const std::string& t_Class) {
    if (t_Class.empty()) return "?";
    std::string word = t_Class;
    for (std::size_t i = 1; i < word.size(); ++i) word[i] = static_cast<char>(std::tolower(word[i]));
    return word;
}

// "2027-01-03 18:40" (or "01-03 18:40") for "2027-01-03T18:40:05Z".
std::string StartWords(const std::string& t_Started, bool t_Short) {
    // The time is read from characters 11 to 15, so a shorter text has no complete start to show.
    // For "2027-01-03T18:40:05Z" the short form takes "01-03" from position 5 and both forms take
    // "18:40" from position 11.
    if (t_Started.size() < 16) return "--";
    return t_Started.substr(t_Short ? 5 : 0, t_Short ? 5 : 10) + " " + t_Started.substr(11, 5);
}

std::string ResultWords(const RecordingEntry& t_Entry) {
    // Tested first, so the day count and result of an unfinished recording are not shown.
    if (!t_Entry.finished) return "Unfinished";
    const std::string days = std::to_string(t_Entry.days);
    if (t_Entry.result == "win") return "Win  Day " + days;
    if (t_Entry.result == "dead") return "Died day " + days;
    return "Ended day " + days;
}

void SetActive(eng::Component* t_Component, bool t_Active) {
    if (t_Component) t_Component->GetGameObject().SetActive(t_Active);
}

bool Shown(const eng::Component* t_Component) { return t_Component && t_Component->GetGameObject().ActiveSelf(); }

}  // namespace

std::string ReplayRowText(const RecordingEntry& t_Entry, bool t_Short) {
    return StartWords(t_Entry.started, t_Short) + "  " + ClassWord(t_Entry.playerClass) + "  " + ResultWords(t_Entry);
}

void GUIReplaysScreen::OnEnable() { Refresh(); }

void GUIReplaysScreen::Update() {
    const eng::Selectable* focus = GetWorld().GetService<eng::EventSystem>().Selected();
    // Left and Right turn pages only while a row has the focus; on the bottom buttons they do not,
    // as those sit side by side and are linked as one row.
    const bool onRow = std::any_of(m_Rows.begin(), m_Rows.end(),
                                   [focus](const Row& t_Row) { return focus != nullptr && t_Row.m_Control == focus; });
    if (!onRow) return;
    const eng::Input& input = GetWorld().GetService<eng::Input>();
    if (input.GetKeyDown(eng::Key::Left) || input.GetPadDown(eng::PadButton::DpadLeft)) TurnPage(-1);
    if (input.GetKeyDown(eng::Key::Right) || input.GetPadDown(eng::PadButton::DpadRight)) TurnPage(1);
}

void GUIReplaysScreen::Refresh() {
    m_Folder = RecordingsFolder(GetWorld().GetService<eng::Storage>().Paths().saves);
    m_Entries = ListRecordings(m_Folder);
    m_Page = 0;
    ShowPage();
}

int GUIReplaysScreen::PageCount() const {
    // Rounds up, so a part-filled last page counts: 17 entries on 8 rows give (17 + 7) / 8 = 3
    // pages. An empty list gives 0, and the minimum of 1 avoids a division by zero when there are
    // no rows.
    const std::size_t perPage = std::max<std::size_t>(1, m_Rows.size());
    return static_cast<int>((m_Entries.size() + perPage - 1) / perPage);
}

void GUIReplaysScreen::TurnPage(int t_Pages) {
    // The upper bound is held at 0 or more, because PageCount is 0 for an empty list and clamp
    // needs its low bound not to exceed its high one.
    const int page = std::clamp(m_Page + t_Pages, 0, std::max(0, PageCount() - 1));
    if (page == m_Page) return;
    m_Page = page;
    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    const eng::Selectable* focus = events.Selected();
    // Only Newer and Older can keep the focus, and only if ShowPage leaves them active. A turn
    // made from a row goes to the new page's first row.
    const bool onPageButton = focus != nullptr && (focus == m_NewerButton || focus == m_OlderButton);
    ShowPage();
    // The turn keeps the focus where it was while that control still shows; else the page's first row.
    if (!onPageButton || !events.Selected() || !events.Selected()->GetGameObject().ActiveSelf())
        events.SetSelected(FirstFocus());
}

void GUIReplaysScreen::SetNarrow(bool t_Narrow) {
    if (t_Narrow == m_Narrow) return;
    m_Narrow = t_Narrow;
    ShowPage();
}

void GUIReplaysScreen::ShowPage() {
    const std::size_t first = static_cast<std::size_t>(m_Page) * m_Rows.size();
    SelectableRows links;
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const std::size_t index = first + i;
        const bool used = index < m_Entries.size();
        // Rows past the last entry are switched off and left out of the links, so the focus cannot
        // move onto a hidden row.
        SetActive(m_Rows[i].m_Control, used);
        if (!used) continue;
        if (m_Rows[i].m_Text) m_Rows[i].m_Text->SetText(ReplayRowText(m_Entries[index], m_Narrow));
        links.push_back({m_Rows[i].m_Control});
    }
    SetActive(m_NewerButton, m_Page > 0);
    SetActive(m_OlderButton, m_Page + 1 < PageCount());
    SetActive(m_EmptyText, m_Entries.empty());
    if (m_PageText)
        m_PageText->SetText(PageCount() > 1 ? std::to_string(m_Page + 1) + "/" + std::to_string(PageCount()) : "");
    std::vector<eng::Selectable*> bottom;
    // Built after the SetActive calls above, since Shown reads the active flags they set; a hidden
    // page button must not become a link target.
    for (eng::UIButton* button : {m_NewerButton, m_BackButton, m_OlderButton})
        if (Shown(button)) bottom.push_back(button);
    links.push_back(bottom);
    LinkRows(links);
}

void GUIReplaysScreen::Choose(std::size_t t_Row) {
    // The row counts within the page: with 8 rows, row 3 of m_Page 1 is entry 11. The bounds check
    // covers the unused rows of a part-filled last page.
    const std::size_t index = static_cast<std::size_t>(m_Page) * m_Rows.size() + t_Row;
    if (index >= m_Entries.size() || !m_OnChosen) return;
    m_OnChosen(m_Folder / m_Entries[index].fileName);
}

eng::Selectable* GUIReplaysScreen::FirstFocus() const {
    if (!m_Rows.empty() && Shown(m_Rows.front().m_Control)) return m_Rows.front().m_Control;
    return m_BackButton;
}

}  // namespace qm
