/*
 * Applies one frame's keys to a draft string and decides whether that draft may replace the kept
 * value. Begin copies the value into the draft, Step filters and applies the keys through Accepts,
 * and Check judges the result when the keep key arrives. The kept value changes only after Check
 * passes, so cancelling has nothing to restore.
 */
#include "ui/options/TextField.hpp"

#include <cctype>

#include "engine/net/HttpClient.hpp"

namespace qm {

namespace {

constexpr std::size_t kMaxName = 20;
constexpr std::size_t kMaxAddress = 64;

bool IsPrintable(char t_Character) { return t_Character >= ' ' && t_Character <= '~'; }

// The characters of "http://host[:port]": a host name or an IPv4 address, the colon and slashes.
bool IsAddressCharacter(char t_Character) {
    // std::isalnum is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    const unsigned char c = static_cast<unsigned char>(t_Character);
    return std::isalnum(c) || t_Character == '.' || t_Character == '-' || t_Character == ':' || t_Character == '/' ||
           t_Character == '_';
}

std::string Trimmed(const std::string& t_Text) {
    const std::size_t first = t_Text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For "  Bo " first is 2 and the last non-space is 3, so two characters are taken. Inner
    // spaces stay.
    return t_Text.substr(first, t_Text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TextField::TextField(TextFieldKind t_Kind, std::string t_Value) : m_Kind(t_Kind), m_Value(std::move(t_Value)) {}

std::size_t TextField::MaxLength(TextFieldKind t_Kind) {
    return t_Kind == TextFieldKind::Name ? kMaxName : kMaxAddress;
}

bool TextField::Accepts(char t_Character) const {
    return m_Kind == TextFieldKind::Name ? IsPrintable(t_Character) : IsAddressCharacter(t_Character);
}

void TextField::Begin() {
    m_Editing = true;
    m_Draft = m_Value;
    m_Problem.clear();
}

TextField::Outcome TextField::Step(const TextFieldKeys& t_Keys) {
    if (!m_Editing) return Outcome::Editing;
    for (const char c : t_Keys.typed) {
        // Skips the one character rather than ending the loop, so later characters in the same
        // frame still get their turn.
        if (!Accepts(c) || m_Draft.size() >= MaxLength(m_Kind)) continue;
        m_Draft.push_back(c);
        m_Problem.clear();
    }
    if (t_Keys.backspace && !m_Draft.empty()) {
        m_Draft.pop_back();
        m_Problem.clear();
    }
    if (t_Keys.cancel) {
        m_Editing = false;
        m_Draft.clear();
        m_Problem.clear();
        return Outcome::Cancelled;
    }
    if (!t_Keys.keep) return Outcome::Editing;
    std::string kept;
    // A refusal leaves editing on and the draft whole, so the text can be corrected.
    if (!Check(kept)) return Outcome::Refused;
    m_Value = kept;
    m_Editing = false;
    m_Draft.clear();
    return Outcome::Kept;
}

bool TextField::Check(std::string& t_Kept) {
    if (m_Kind == TextFieldKind::Name) {
        t_Kept = Trimmed(m_Draft);
        if (t_Kept.empty()) m_Problem = "A name needs a letter or more";
        return !t_Kept.empty();
    }
    t_Kept = m_Draft;
    // Must come before the parse: an empty address is a valid choice and is kept as it is.
    if (t_Kept.empty()) return true;
    std::string error;
    const auto address = eng::HttpAddress::Parse(t_Kept, error);
    // Anything after the host and port beyond a single slash is refused.
    if (!address || address->path != "/") {
        m_Problem = "Write it as http://host:port";
        return false;
    }
    if (t_Kept.back() == '/') t_Kept.pop_back();
    return true;
}

std::string TextField::Shown(bool t_CaretOn, std::string_view t_Empty) const {
    // The space stands in for the caret while it is off, so the text keeps its character count.
    if (m_Editing) return m_Draft + (t_CaretOn ? "_" : " ");
    return m_Value.empty() ? std::string(t_Empty) : m_Value;
}

}  // namespace qm
