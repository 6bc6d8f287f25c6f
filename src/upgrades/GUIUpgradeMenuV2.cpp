#include "upgrades/GUIUpgradeMenuV2.hpp"

#include <algorithm>

#include "characters/PlayerCharacter.hpp"
#include "core/SaveKeys.hpp"
#include "core/Utilities.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/SaveStore.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"
#include "upgrades/UpgradeLibrary.hpp"

namespace qm {

eng::SaveStore& GUIUpgradeMenuV2::Store() const { return GetWorld().GetService<eng::Storage>().Save(); }

void GUIUpgradeMenuV2::SetCatalogue(const std::vector<UpgradeEntry>& t_Entries) {
    m_AvailableUpgrades.clear();
    m_Upgrades.clear();
    m_Owned.clear();
    const eng::SpriteLibrary* sprites = GetWorld().FindService<eng::SpriteLibrary>();
    for (const UpgradeEntry& entry : t_Entries) {
        std::unique_ptr<UpgradeData> upgrade = MakeUpgrade(entry.kind);
        if (!upgrade) continue;
        upgrade->m_UpgradeName = entry.name;
        upgrade->m_UpgradeDescription = entry.description;
        upgrade->m_DefaultUses = entry.uses;
        upgrade->m_CurrentUses = entry.uses;
        upgrade->m_UpgradeIcon = sprites && !entry.icon.empty() ? sprites->Find(entry.icon) : nullptr;
        upgrade->m_Store = &Store();
        m_Upgrades.push_back(upgrade.get());
        m_Owned.push_back(std::move(upgrade));
    }
}

void GUIUpgradeMenuV2::Awake() {
    // The menu starts hidden and closed.
    if (m_UpgradeCanvas) m_UpgradeCanvas->SetActive(false);
    m_MenuActive = false;
}

UpgradeContext GUIUpgradeMenuV2::Context() const {
    UpgradeContext context;
    context.player = dynamic_cast<PlayerCharacter*>(m_Doors.m_GameMaster->GetPlayer());
    context.ui = m_Doors.m_UIMaster;
    context.items = m_Doors.m_ItemMaster;
    return context;
}

UpgradeData* GUIUpgradeMenuV2::FindUpgrade(const std::string& t_Name) const {
    for (UpgradeData* upgrade : m_Upgrades)
        if (upgrade->GetUpgradeName() == t_Name) return upgrade;
    return nullptr;
}

void GUIUpgradeMenuV2::ShowHeld() {
    if (m_HeldText)
        m_HeldText->SetText("Upgrades held: " + std::to_string(m_Doors.m_ItemMaster->GetAvailableUpgrades()));
}

void GUIUpgradeMenuV2::FocusFirst() {
    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    for (GUIUpgradeButton* option : {m_UpgradeOption_1, m_UpgradeOption_2}) {
        if (option && option->m_UpgradeButton && option->m_UpgradeButton->Interactable()) {
            events.SetSelected(option->m_UpgradeButton);
            return;
        }
    }
    if (m_ContinueButton) events.SetSelected(m_ContinueButton);
}

void GUIUpgradeMenuV2::ShowMenu() {
    // Opening an open menu is ignored, as it would shuffle again and replace the offers on screen.
    if (m_MenuActive) return;
    for (GUIUpgradeButton* option : {m_UpgradeOption_1, m_UpgradeOption_2})
        if (option) option->m_Context = Context();
    // The buttons need their context by now, because SetUpgradeButton asks it whether an upgrade
    // is held. The focus comes last, since it depends on which buttons were left selectable.
    OfferUpgrades();
    if (m_UpgradeCanvas) m_UpgradeCanvas->SetActive(true);
    m_MenuActive = true;
    ShowHeld();
    FocusFirst();
    if (m_UpgradeMenuAudio && m_MenuOpen) m_UpgradeMenuAudio->PlayOneShot(m_MenuOpen);
}

void GUIUpgradeMenuV2::OfferUpgrades() {
    // Nothing left to offer: both offers are blank (only the continue control is live).
    UpgradeData* first = nullptr;
    // Stays null when a single upgrade is left, which makes the second offer blank.
    UpgradeData* second = nullptr;
    if (!m_AvailableUpgrades.empty()) {
        for (int i = 0; i < 4; ++i) Utilities::Randomizer::SortRandomList(&m_AvailableUpgrades);
        first = m_AvailableUpgrades[0];
        if (m_AvailableUpgrades.size() >= 2) {
            const bool bothVision =
                m_AvailableUpgrades[0]->IsVisionUpgrade() && m_AvailableUpgrades[1]->IsVisionUpgrade();
            // Two vision upgrades at the front are split up by taking the third entry instead of
            // the second. With only two entries both are shown, and the third is not itself
            // checked, so three vision upgrades in front still give a vision pair.
            second = bothVision && m_AvailableUpgrades.size() > 2 ? m_AvailableUpgrades[2] : m_AvailableUpgrades[1];
        }
    }
    if (m_UpgradeOption_1) m_UpgradeOption_1->SetUpgradeButton(first);
    if (m_UpgradeOption_2) m_UpgradeOption_2->SetUpgradeButton(second);
}

void GUIUpgradeMenuV2::RefreshMenu() {
    if (m_UpgradeOption_1) m_UpgradeOption_1->RefreshUpgrade();
    if (m_UpgradeOption_2) m_UpgradeOption_2->RefreshUpgrade();
    ShowHeld();
    // A pick can leave the focused offer unselectable; the focus moves on.
    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    if (m_MenuActive && (events.Selected() == nullptr || !events.Selected()->Interactable())) FocusFirst();
}

void GUIUpgradeMenuV2::CloseMenu() {
    if (!m_MenuActive) return;
    m_MenuActive = false;
    if (m_UpgradeCanvas) m_UpgradeCanvas->SetActive(false);
    // Declined offers are settled and committed before the next level is requested.
    SaveState();
    m_Doors.m_GameMaster->RequestStartLevel();
    if (m_UpgradeMenuAudio && m_MenuClose) m_UpgradeMenuAudio->PlayOneShot(m_MenuClose);
}

// Declines the offers that were not taken, then drops whatever has no uses left, including an
// upgrade just taken for the last time.
void GUIUpgradeMenuV2::CleanUpgradeList() {
    if (m_AvailableUpgrades.empty()) return;
    for (GUIUpgradeButton* option : {m_UpgradeOption_1, m_UpgradeOption_2})
        if (option && !option->Acquired()) option->RemoveUpgrade();
    std::erase_if(m_AvailableUpgrades, [](const UpgradeData* u) { return u->GetUses() <= 0; });
}

void GUIUpgradeMenuV2::SaveState() {
    CleanUpgradeList();
    CacheOfferOrder();
}

void GUIUpgradeMenuV2::CacheOfferOrder() {
    std::string order;
    for (const UpgradeData* upgrade : m_AvailableUpgrades) order += upgrade->GetUpgradeName() + '\n';
    Store().Write(SaveKeys::Upgrades::kOfferOrder, order, UpgradeData::kUpgradesFile, eng::Location::Cache);
}

// Refills from m_Upgrades, so an entry taken out of the catalogue by RemoveUpgrade does not come
// back here.
void GUIUpgradeMenuV2::ResetUpgradesDefault() {
    m_AvailableUpgrades.clear();
    // Into the cached file only: the run's next save point commits them, once, with the rest.
    for (UpgradeData* upgrade : m_Upgrades) {
        upgrade->SaveDefaults();
        m_AvailableUpgrades.push_back(upgrade);
    }
}

namespace {

// The last entry of the name in a list, declined; taken out of the list once it has no uses left.
// Both lists hold the same upgrades, so the second removal finds it already declined: it still
// leaves the list, or a used-up upgrade would be offered.
void RemoveByName(std::vector<UpgradeData*>& t_List, const std::string& t_Name) {
    const auto it = std::find_if(t_List.rbegin(), t_List.rend(),
                                 [&](const UpgradeData* u) { return u->GetUpgradeName() == t_Name; });
    // An unknown name is ignored.
    if (it == t_List.rend()) return;
    (*it)->RemoveUpgrade();
    if ((*it)->GetUses() > 0) return;
    // A reverse iterator's base lies one place after its element, so stepping on first gives the
    // right spot: for a match at index 1, it.base() is index 2 and next(it).base() is index 1.
    // Only the pointer goes; m_Owned still holds the upgrade.
    t_List.erase(std::next(it).base());
}

}  // namespace

void GUIUpgradeMenuV2::RemoveUpgrade(const std::string& t_DeleteUpgradeName) {
    RemoveByName(m_Upgrades, t_DeleteUpgradeName);
}

void GUIUpgradeMenuV2::RemoveAvailableUpgrade(const std::string& t_DeleteUpgradeName) {
    RemoveByName(m_AvailableUpgrades, t_DeleteUpgradeName);
}

void GUIUpgradeMenuV2::LoadState() {
    // Week 1 has had no menu: every upgrade is at its defaults. They are cached, and the stored
    // file stays as the save point left it until the next one replaces it.
    if (m_Doors.m_GameMaster->GetWeek() < 2) {
        ResetUpgradesDefault();
        return;
    }
    m_AvailableUpgrades.clear();
    // The cached copy starts empty in a new process and the menu's close commits the whole of it:
    // each upgrade caches what it read, or those nobody touches before then would be lost.
    for (UpgradeData* upgrade : m_Upgrades) {
        upgrade->LoadState();
        upgrade->CacheState();
        if (upgrade->GetUses() > 0) m_AvailableUpgrades.push_back(upgrade);
    }
    if (m_AvailableUpgrades.empty())
        eng::Log::Error(
            "[GUIUpgradeMenuV2.LoadState()] Player's available list of upgrades is empty. Possible corruption of "
            "upgrade file.");
    RestoreOfferOrder();
}

void GUIUpgradeMenuV2::RestoreOfferOrder() {
    // A run stored before the order was kept offers from the catalogue's order.
    std::string order;
    try {
        order = Store().Read<std::string>(SaveKeys::Upgrades::kOfferOrder, "", UpgradeData::kUpgradesFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[GUIUpgradeMenuV2.LoadState()] The order of the offer cannot be read (") +
                          error.what() + "); the catalogue's order is used.");
        CacheOfferOrder();
        return;
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < order.size();) {
        const std::size_t end = std::min(order.find('\n', start), order.size());
        names.push_back(order.substr(start, end - start));
        start = end + 1;
    }
    // Upgrades the order does not name keep their catalogue order, after the named ones.
    const auto place = [&names](const UpgradeData* t_Upgrade) {
        const auto found = std::find(names.begin(), names.end(), t_Upgrade->GetUpgradeName());
        return static_cast<std::size_t>(found - names.begin());
    };
    std::stable_sort(m_AvailableUpgrades.begin(), m_AvailableUpgrades.end(),
                     [&place](const UpgradeData* a, const UpgradeData* b) { return place(a) < place(b); });
    // Cached again like the uses: the next save point keeps the order even without a menu.
    CacheOfferOrder();
}

void GUIUpgradeMenuV2::RebuildUpgradeFile() {
    eng::Log::Error(
        "[GUIUpgradeMenuV2:RebuildUpgradeFile()] Player entered Upgrade Menu with a broken or corrupted upgrade file");
}

}  // namespace qm
