#pragma once
// Easing functions for tweens and wipes: each maps progress 0 ... 1 to an eased value that
// starts at 0 and ends at 1 (back and elastic eases overshoot in between). Content names an ease
// by its word ("OutBack"); the table below is the one place that knows the words. A curve of
// hand-placed keys (EaseCurve) covers what no formula does, such as a wipe that hesitates.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
};

namespace Easing {

// The eased value at progress t; t is clamped to 0 ... 1, and the ends are exact (0 and 1).
float Evaluate(Ease t_Ease, float t);
// "Linear", "OutQuad", ... (as in the enumeration); nullopt for an unknown word.
std::optional<Ease> Parse(std::string_view t_Name);
std::string_view Name(Ease t_Ease);
// Every word Parse accepts, for error messages.
std::string KnownNames();

}  // namespace Easing

// A curve through keys (time, value), straight between keys, flat before the first and after the
// last. Without keys it is the straight line from (0, 0) to (1, 1).
class EaseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    EaseCurve() = default;
    // Keys are sorted by time.
    explicit EaseCurve(std::vector<Key> t_Keys);
    static EaseCurve FromEase(Ease t_Ease, int t_Samples = 32);

    float Evaluate(float t) const;
    const std::vector<Key>& Keys() const { return m_Keys; }

private:
    std::vector<Key> m_Keys;
};

}  // namespace eng
