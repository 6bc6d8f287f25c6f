#pragma once
// Small stateless helpers shared by several subsystems: the pixel grid and its snapping, the
// in-place list shuffle behind the level order and the upgrade offer, and the vowel test behind
// "a"/"an" in the shareable statistics.

#include <cstddef>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/base/Vector.hpp"

namespace qm::Utilities {

// The pixel grid is fixed for the whole game (every sprite is drawn at 16 pixels a tile), so its
// values are constants rather than settings anyone could change under a running level.
class PixelSnapper {
public:
    enum class SnapType : int { ROUND = 0, FLOOR = 1, CEILING = 2 };

    static constexpr float m_PixelsPerUnit = 16.0f;
    // One pixel in world units: the arrival threshold of every step and push.
    static constexpr float m_PixelSnapFloat = 1.0f / m_PixelsPerUnit;

    static constexpr float GetPixelsPerUnit() { return m_PixelsPerUnit; }
    static constexpr float GetPixelSnapFloat() { return m_PixelSnapFloat; }

    static eng::Vector3 PixelSnappedPosition(eng::Vector3 t_Position) {
        return PixelSnappedPosition(t_Position, SnapType::ROUND);
    }
    // x and y land on the pixel grid; z becomes 0. An unknown snap type gives (0, 0, 0).
    static eng::Vector3 PixelSnappedPosition(eng::Vector3 t_Position, SnapType t_SnapType);
};

class Randomizer {
public:
    // Shuffles the first t_SortLength entries in place so that every one of them leaves its place
    // (entry i swaps with one drawn from 0 .. i - 1, never itself). An empty or absent list gives
    // no list; a length of 0 or 1 leaves the list as it was.
    template <class T>
    static std::vector<T>* SortRandomList(std::vector<T>* t_GenericList, int t_SortLength) {
        if (t_GenericList == nullptr || t_GenericList->empty()) return nullptr;
        std::vector<T>& list = *t_GenericList;
        int n = t_SortLength;
        if (n > static_cast<int>(list.size()))
            n = static_cast<int>(list.size());
        else if (n <= 0)
            return t_GenericList;
        for (int i = n - 1; i >= 1; --i) {
            const int j = eng::Random::Range(0, i);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return t_GenericList;
    }
    template <class T>
    static std::vector<T>* SortRandomList(std::vector<T>* t_GenericList) {
        return t_GenericList ? SortRandomList(t_GenericList, static_cast<int>(t_GenericList->size())) : nullptr;
    }
    template <class T>
    static std::vector<T>* SortRandomArray(std::vector<T>* t_GenericList, int t_SortLength) {
        return SortRandomList(t_GenericList, t_SortLength);
    }
    template <class T>
    static std::vector<T>* SortRandomArray(std::vector<T>* t_GenericList) {
        return SortRandomList(t_GenericList);
    }
};

class EnglsihHelper {
public:
    // True exactly for the ten letters "aeiouAEIOU".
    static bool IsVowel(char C);
    // Everything else, digits and signs included.
    static bool IsConsonant(char C) { return !IsVowel(C); }
};

}  // namespace qm::Utilities
