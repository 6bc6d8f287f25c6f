/*
 * Tests the checks on the text of a submission: the player's name, the JSON body, the header of
 * the recording and the claim against the replayed line. None of them needs a service, a store or
 * a replay. The two readers return an optional and put the reason for a refusal in an error
 * string, so the tests check the reason along with the refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/Submission.hpp"

using namespace qm::board;

namespace {

const std::string kLine =
    R"({"seed":7,"class":"SURVIVOR","result":"win","days":29,"rank":"S","kills":8,"shots":8,"continues":0,)"
    R"("frames":2188,"game_seconds":35.413,"cpu_seconds":0.118,"share":"x","killed_by":null})";

// Parses anew on each call, so a test may change its copy freely.
nlohmann::json Line() { return nlohmann::json::parse(kLine); }

// Stops before the autoplay line, so each test can add the lines it is about.
const std::string kHeader = "# quellmoor recording\n# version 0.1.0\n# seed 7\n# start-day 28\n";

}  // namespace

TEST(BoardNames, OnlyShortPrintableNamesWithoutOuterSpacesPass) {
    // Twenty characters is the longest name that passes. The case with the zero byte gives its
    // length of 5, since a plain literal would end at that byte and pass as "Te". The last two
    // show that a letter outside ASCII and the delete character are refused.
    const struct {
        std::string name;
        bool fine;
    } cases[] = {
        {"Tess", true},
        {"a", true},
        {"Ada Lovelace 1815", true},
        {"<b>&'\"", true},  // printable: the page escapes it
        {std::string(20, 'x'), true},
        {"", false},
        {std::string(21, 'x'), false},
        {" Tess", false},
        {"Tess ", false},
        {"Te\nss", false},
        {"Te\tss", false},
        {std::string("Te\0ss", 5), false},
        {"T\xc3\xa9ss", false},
        {"\x7f", false},
    };
    // NameProblem returns what is wrong, so an empty result means the name is fine.
    for (const auto& c : cases) EXPECT_EQ(!NameProblem(c.name).has_value(), c.fine) << "\"" << c.name << "\"";
}

TEST(BoardClaims, AClaimMatchesItsReplayWhateverTheCpuTime) {
    nlohmann::json claim = Line();
    // Processor time belongs to the machine that ran the game. A claim may give another value or,
    // as below, none.
    claim["cpu_seconds"] = 9.5;
    EXPECT_TRUE(ClaimMatches(claim, Line()));
    claim.erase("cpu_seconds");
    EXPECT_TRUE(ClaimMatches(claim, Line()));
}

TEST(BoardClaims, AnyOtherDifferenceRefusesTheClaim) {
    // Changes one key of a matching claim. A discarded value, which is no JSON value at all, asks
    // for the key to be removed, so null stays free as an ordinary value.
    const auto changed = [](const char* t_Key, nlohmann::json t_Value) {
        nlohmann::json claim = Line();
        if (t_Value.is_discarded())
            claim.erase(t_Key);
        else
            claim[t_Key] = t_Value;
        return claim;
    };
    EXPECT_FALSE(ClaimMatches(changed("kills", 9), Line()));
    // One thousandth of a second is enough to refuse; the numbers are compared without tolerance.
    EXPECT_FALSE(ClaimMatches(changed("game_seconds", 35.412), Line()));
    EXPECT_FALSE(ClaimMatches(changed("result", "dead"), Line()));
    EXPECT_FALSE(ClaimMatches(changed("days", "29"), Line()));  // the type counts too
    // The comparison works both ways: a missing key refuses the claim, and so does the extra one
    // on the next line.
    EXPECT_FALSE(ClaimMatches(changed("rank", nlohmann::json(nlohmann::json::value_t::discarded)), Line()));
    EXPECT_FALSE(ClaimMatches(changed("bonus", 1), Line()));
    // A claim that is not an object gives a plain refusal, not an exception.
    EXPECT_FALSE(ClaimMatches(nlohmann::json::array(), Line()));
}

TEST(BoardSubmissions, ABodyWithoutItsThreeFieldsIsRefusedWithTheReason) {
    // Each body has one thing wrong, and the reason must name the field or say that the body is no
    // object.
    const struct {
        const char* body;
        const char* reason;
    } cases[] = {
        {"garbage", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"recording":"r","claim":{}})", "\"name\""},
        {R"({"name":5,"recording":"r","claim":{}})", "\"name\""},
        {R"({"name":"n","claim":{}})", "\"recording\""},
        {R"({"name":"n","recording":"r","claim":"win"})", "\"claim\""},
    };
    // The brackets balance, so this is well-formed JSON and only its depth of 100000 speaks
    // against it. The limit keeps a small body from driving a recursive step that deep.
    const std::string deep =
        R"({"name":"n","recording":"r","claim":{"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadSubmission(c.body, error)) << c.body;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.body << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ReadSubmission(deep, error)) << "a body nested past any claim's depth";
    EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
    // Brackets inside a text are no nesting: a recording may hold any characters.
    const std::string brackets = R"({"name":"n","recording":")" + std::string(100, '[') + R"(","claim":{}})";
    EXPECT_TRUE(ReadSubmission(brackets, error)) << error;
    const auto read = ReadSubmission(R"({"name":"n","recording":"r","claim":{"days":3}})", error);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->claim["days"], 3);
}

TEST(BoardSubmissions, TheHeaderGivesTheVersionTheBuiltInPlayerAndTheDailyDate) {
    std::string error;
    // Without a daily line the date stays empty, and that is no error. The input event after the
    // header is not taken for a fact.
    const auto person = ReadRecordingFacts(kHeader + "# autoplay false\n1 key down Up\n", error);
    ASSERT_TRUE(person) << error;
    EXPECT_EQ(person->version, "0.1.0");
    EXPECT_FALSE(person->autoplay);
    EXPECT_EQ(person->date, "");

    // The daily line ends in a carriage return and a line feed; the date must come out without the
    // carriage return.
    const auto daily = ReadRecordingFacts(kHeader + "# daily 2027-01-04\r\n# autoplay true\n", error);
    ASSERT_TRUE(daily) << error;
    EXPECT_TRUE(daily->autoplay);
    EXPECT_EQ(daily->date, "2027-01-04");

    // The form is right but February has no 30th, so the whole recording is refused and the error
    // quotes the date.
    EXPECT_FALSE(ReadRecordingFacts(kHeader + "# daily 2027-02-30\n", error));
    EXPECT_NE(error.find("2027-02-30"), std::string::npos);
    // Neither events without a header nor a header that ends after the seed is enough.
    EXPECT_FALSE(ReadRecordingFacts("1 key down Up\n", error));
    EXPECT_FALSE(ReadRecordingFacts("# quellmoor recording\n# seed 7\n", error));
}
