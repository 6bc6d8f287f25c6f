/*
 * InputCleaner turns the sum of the held directions and the sum of those that just went down into
 * one grid direction, remembering earlier presses between calls. The table plays short key
 * sequences through it and checks the direction after the last frame. The second test searches the
 * combinations exhaustively for a diagonal. No world or input device is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/InputCleaner.hpp"

using namespace qm;

namespace {

// One frame of input: which directions are held, which went down.
struct Frame {
    std::string held;  // letters U D L R
    std::string down;
};

// Opposite letters already cancel here, before the cleaner sees them: "LR" sums to (0, 0) and
// "ULR" to (0, 1). Letters other than these four add nothing.
Vector2 Sum(const std::string& t_Letters) {
    Vector2 v;
    for (char c : t_Letters) {
        if (c == 'U') v += Vector2::Up();
        if (c == 'D') v += Vector2::Down();
        if (c == 'L') v += Vector2::Left();
        if (c == 'R') v += Vector2::Right();
    }
    return v;
}

struct CleanCase {
    const char* name;
    std::vector<Frame> frames;
    Vector2Int expected;  // after the last frame
};

}  // namespace

TEST(InputCleaner, HeldAndWentDownDirectionsBecomeOneGridDirection) {
    const std::vector<CleanCase> cases = {
        {"nothing", {{"", ""}}, {0, 0}},
        {"one held", {{"U", "U"}, {"U", ""}}, {0, 1}},
        {"held without ever going down", {{"L", ""}}, {-1, 0}},
        {"second key pressed while the first is held wins", {{"U", "U"}, {"UR", "R"}, {"UR", ""}}, {1, 0}},
        {"releasing the newer key hands back to the older", {{"U", "U"}, {"UR", "R"}, {"U", ""}}, {0, 1}},
        {"the older key released instead", {{"U", "U"}, {"UR", "R"}, {"R", ""}}, {1, 0}},
        {"re-pressing the older key wins again", {{"U", "U"}, {"UR", "R"}, {"R", ""}, {"UR", "U"}}, {0, 1}},
        {"opposites cancel", {{"L", "L"}, {"LR", "R"}}, {0, 0}},
        {"three held: the opposites cancel", {{"U", "U"}, {"UL", "L"}, {"ULR", "R"}}, {0, 1}},
        {"diagonal with nothing remembered is no move", {{"UR", ""}}, {0, 0}},
        {"two going down together: the horizontal wins", {{"UR", "UR"}}, {1, 0}},
        {"memory survives frames with nothing down", {{"D", "D"}, {"", ""}, {"", ""}, {"DL", ""}}, {0, -1}},
    };
    for (const CleanCase& c : cases) {
        // The cleaner carries memory from frame to frame, so each case needs its own.
        InputCleaner cleaner;
        Vector2Int result;
        // Each call overwrites the result, but the earlier calls still matter for what they leave
        // in memory.
        for (const Frame& f : c.frames) result = cleaner.GetCleanVector2Int(Sum(f.held), Sum(f.down));
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST(InputCleaner, NeverProducesADiagonal) {
    // Every pair of frames over every subset of held and went-down directions.
    const std::string all = "UDLR";
    // Bit i of the mask picks letter i of "UDLR", so 5 (bits 0 and 2) gives "UL" and 0 gives no
    // letters.
    auto subset = [&](int t_Mask) {
        std::string s;
        for (int i = 0; i < 4; ++i)
            if (t_Mask & (1 << i)) s += all[static_cast<std::size_t>(i)];
        return s;
    };
    for (int held1 = 0; held1 < 16; ++held1)
        for (int down1 = 0; down1 < 16; ++down1)
            for (int held2 = 0; held2 < 16; ++held2) {
                // The first call only sets the memory. The second has nothing going down, so its
                // result rests on that memory and the held keys alone, over 16 * 16 * 16 = 4096
                // sequences.
                InputCleaner cleaner;
                cleaner.GetCleanVector2Int(Sum(subset(held1)), Sum(subset(down1)));
                const Vector2Int r = cleaner.GetCleanVector2Int(Sum(subset(held2)), {});
                // For whole numbers a squared length of at most 1 leaves just zero and the four
                // unit steps; (1, 1) gives 2 and (2, 0) gives 4.
                EXPECT_LE(r.x * r.x + r.y * r.y, 1)
                    << subset(held1) << "/" << subset(down1) << " then " << subset(held2);
                EXPECT_TRUE(r.x == 0 || r.y == 0);
            }
}
