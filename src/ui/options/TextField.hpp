#pragma once
// The editing rules of a one-line text setting (the leaderboard's name and address), kept apart
// from the widget that shows it so that the rules are plain to test. A field holds the kept value
// and, while it is being edited, a draft: typed characters the field accepts are added up to its
// length, Backspace takes the last one off, Return keeps the draft when it is a usable value
// (otherwise the draft stays and Problem() says why) and Escape drops it.

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

enum class TextFieldKind {
    // A name on the boards: 1 to 20 printable ASCII characters, no space at either end (the
    // leaderboard service's own check; spaces at the ends are trimmed on keeping).
    Name,
    // "http://host[:port]", or empty for no service at all.
    Address,
};

// What one frame of keys did to the field.
struct TextFieldKeys {
    std::string_view typed{};
    bool backspace = false;
    bool keep = false;    // Return
    bool cancel = false;  // Escape
};

class TextField {
public:
    enum class Outcome { Editing, Kept, Cancelled, Refused };

    TextField(TextFieldKind t_Kind, std::string t_Value);

    static std::size_t MaxLength(TextFieldKind t_Kind);
    bool Accepts(char t_Character) const;

    void Begin();
    bool Editing() const { return m_Editing; }
    // Typed characters first, then Backspace, then Return or Escape (Escape wins over Return).
    Outcome Step(const TextFieldKeys& t_Keys);

    const std::string& Value() const { return m_Value; }
    const std::string& Draft() const { return m_Draft; }
    // Why the last Return was refused; empty after anything else.
    const std::string& Problem() const { return m_Problem; }
    // The draft with a caret after it while editing, else the value (or t_Empty when there is none).
    std::string Shown(bool t_CaretOn, std::string_view t_Empty) const;

private:
    // The draft as it would be kept, or empty with m_Problem set.
    bool Check(std::string& t_Kept);

    TextFieldKind m_Kind;
    std::string m_Value;
    std::string m_Draft;
    std::string m_Problem;
    bool m_Editing = false;
};

}  // namespace qm
