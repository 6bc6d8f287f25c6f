#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/BitmapFont.hpp"
#include "ui/QuillTypeWriter.hpp"

namespace {

std::string Joined(const std::vector<std::string>& t_Lines) {
    std::string text;
    for (std::size_t i = 0; i < t_Lines.size(); ++i) text += (i ? "\n" : "") + t_Lines[i];
    return text;
}

// Typed letter by letter, a page's words stand from their first letter on the line they end
// on: every step shows the beginning of the finished layout, and the finished layout is the
// widget's own wrap of the whole text (the text's own breaks and blanks kept, the swallowed
// blanks at a wrap left out).
TEST(TypeWriterLayout, EveryStepIsTheBeginningOfTheFinishedLayout) {
    const std::optional<eng::BitmapFont> font =
        eng::BitmapFont::LoadFile(std::string(QM_SOURCE_ASSETS) + "/fonts/quell.font");
    ASSERT_TRUE(font.has_value());
    const std::string text = "The road out of town was gone.\nWe walked  north, then east, then nowhere at all";
    for (const int width : {60, 90, 140, 400}) {
        SCOPED_TRACE(width);
        const std::string finished = qm::QuillTypeWriter::WrappedPrefix(*font, text, text.size(), width, 1);
        EXPECT_EQ(finished, Joined(font->Wrap(text, width, 1)));
        for (std::size_t n = 0; n <= text.size(); ++n) {
            const std::string step = qm::QuillTypeWriter::WrappedPrefix(*font, text, n, width, 1);
            ASSERT_EQ(finished.substr(0, step.size()), step) << "after " << n << " letters";
        }
    }
}

}  // namespace
