// The browser build parses decimals with strtod/strtof instead of std::from_chars. Content,
// input scripts and the command line must read the same numbers there as natively, so the
// stand-in is held to the standard library's answer for every text below: the same error, the
// same number of characters taken, the same value.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Compat.hpp"

namespace {

const char* const kTexts[] = {
    "0",
    "-0",
    "1.5",
    "-2.25",
    ".5",
    "5.",
    "3e2",
    "1e-3",
    "-7.125e+1",
    "1e",
    "1e+",
    "12abc",
    "0.1.2",
    "inf",
    "-inf",
    "infinity",
    "nan",
    "NaN",
    "1e5000",
    "-1e5000",
    "0x1p3",
    "-0x10",
    "+1",
    " 1",
    "-",
    "",
    "abc",
    ".",
    "-.",
    "e5",
    "123456789012345678901234567890",
};

template <class T, class Standin>
void ExpectSameAsStandard(Standin t_Standin) {
    for (const std::string text : kTexts) {
        SCOPED_TRACE("text \"" + text + "\"");
        const char* first = text.data();
        const char* last = text.data() + text.size();
        T expected = T(42);
        T actual = T(42);
        const auto want = std::from_chars(first, last, expected);
        const auto got = t_Standin(first, last, actual);
        EXPECT_EQ(got.ec, want.ec);
        EXPECT_EQ(got.ptr - first, want.ptr - first);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(std::signbit(actual), std::signbit(expected));
        }
    }
}

TEST(Compat, TheDecimalStandInReadsFloatsAsTheStandardLibraryDoes) {
    ExpectSameAsStandard<float>(eng::compat_detail::StrtofFromChars);
}

TEST(Compat, TheDecimalStandInReadsDoublesAsTheStandardLibraryDoes) {
    ExpectSameAsStandard<double>(eng::compat_detail::StrtodFromChars);
}

}  // namespace
