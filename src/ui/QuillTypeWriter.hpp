#pragma once
// Types a string into a text widget letter by letter, the way the level-start banner and the
// intro's pages appear: a short pause, an underscore cursor that runs ahead of the letters, a key
// click for every letter (a softer one for blanks and line breaks), a longer pause at each line
// break and a closing sound when the whole text stands. The whole text takes about
// m_TimeToPrint seconds, however long it is, within sane per-letter limits.
//
// One typing runs at a time: a new request stops the old one at once, so its end sound and its
// finished event never come. The sounds go through the sound door; without clips or with
// m_Silent set nothing is heard and the typing is the same.
//
// In a widget that wraps, the letters typed so far stand on the lines the whole text will wrap
// into: a word being typed never starts at the end of one line and hops to the next as it grows,
// and the cursor is never what pushes a word down.

#include <string>
#include <string_view>

#include "doors/Door.hpp"
#include "doors/ISoundMaster.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Event.hpp"

namespace eng {
struct AudioClip;
class BitmapFont;
class UIText;
}  // namespace eng

namespace qm {

class QuillTypeWriter : public eng::Component {
public:
    static constexpr const char* kCursor = "_";
    // The game's key clicks, by clip name.
    static constexpr const char* kTypeClipName = "sfx/ui/type_key";
    static constexpr const char* kSpaceClipName = "sfx/ui/type_space";
    static constexpr const char* kEndLineClipName = "sfx/ui/type_end";

    eng::UIText* m_TargetTextMesh = nullptr;
    std::string m_TypeText;
    bool m_Silent = false;
    // Overlapping, pitch-shifted clicks instead of plain ones.
    bool m_OneShotSounds = false;
    Door<ISoundMaster> m_TypeSound;
    const eng::AudioClip* m_TypeClip = nullptr;
    const eng::AudioClip* m_SpaceBarClip = nullptr;
    const eng::AudioClip* m_EndLineClip = nullptr;
    float m_TimeToPrint = 1.0f;
    float m_PrintDelay = 0.25f;
    float m_NewlineDelay = 1.5f;
    // The delay between letters of the text being typed, in seconds.
    float m_LettersPerSecond = 0.0f;

    eng::Event<> m_OnTyperStart;
    eng::Event<> m_OnTyperFinished;

    // Looks the three clips up by their names in the world's audio library (missing ones stay
    // silent).
    void UseGameClips();

    // An empty text is ignored.
    void RequestWriteString(const std::string& t_Text);
    bool IsTyping() const;
    void OnDisable() override { EndTyping(); }

    // The delay between letters for a text of t_Length characters with a given fixed step.
    float LetterDelay(std::size_t t_Length, float t_FixedStep) const;

    // The first t_Count characters of t_Text broken into the lines the whole text wraps into at
    // t_Width pixels (t_Scale times the font): a wrap becomes a line break and the blanks it
    // swallows are left out.
    static std::string WrappedPrefix(const eng::BitmapFont& t_Font, std::string_view t_Text, std::size_t t_Count,
                                     int t_Width, int t_Scale);

private:
    eng::Routine TypeText();
    void PlayKey(char t_Character);
    void Show(const std::string& t_Text) const;
    // The first t_Count letters of t_Text, laid out as the whole text will stand, then the cursor.
    void ShowTyping(std::string_view t_Text, std::size_t t_Count) const;
    // Gives the widget its own wrap back (the typing ended or was cut short).
    void EndTyping();

    eng::RoutineHandle m_TextTyperRoutine;
    // Whether the widget wraps on its own, kept while the typing breaks its lines instead.
    bool m_Wraps = true;
    bool m_Typing = false;
};

}  // namespace qm
