#pragma once
// The list of components a service advances each frame (animators, tweens, particle systems).
// Advancing one can enable, disable or destroy others (an animation event hides an object, a
// tween's completion starts another), so removal during a pass only empties the slot and the
// slots are compacted after the pass; members added during a pass wait for the next one.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class LiveList {
public:
    void Add(T& t_Member) {
        if (std::find(m_Members.begin(), m_Members.end(), &t_Member) == m_Members.end()) m_Members.push_back(&t_Member);
    }
    void Remove(T& t_Member) {
        const auto it = std::find(m_Members.begin(), m_Members.end(), &t_Member);
        if (it == m_Members.end()) return;
        *it = nullptr;
        m_Holes = true;
        if (m_Depth == 0) Compact();
    }
    bool Contains(const T& t_Member) const {
        return std::find(m_Members.begin(), m_Members.end(), &t_Member) != m_Members.end();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(m_Members.begin(), m_Members.end(), [](T* m) { return m; }));
    }

    // Calls t_Call for every member present when the pass began and still present when its turn comes.
    template <class F>
    void ForEach(F&& t_Call) {
        ++m_Depth;
        const std::size_t n = m_Members.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* m = m_Members[i]) t_Call(*m);
        if (--m_Depth == 0) Compact();
    }

private:
    void Compact() {
        if (!m_Holes) return;
        m_Members.erase(std::remove(m_Members.begin(), m_Members.end(), nullptr), m_Members.end());
        m_Holes = false;
    }

    std::vector<T*> m_Members;
    int m_Depth = 0;
    bool m_Holes = false;
};

}  // namespace eng
