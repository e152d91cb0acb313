// Fault specs as the command line and the admin call write them.

#include "support/ReasonOf.h"
#include "tools/project-server/FaultTable.h"

#include <gtest/gtest.h>

namespace project_server::test {
namespace {

// Each spec is parsed and compared field by field, then its description is parsed again and must
// give an equal fault, so DescribeFault and ParseFault have to change together.
TEST(FaultTextTest, EachKindReadsItsArgument) {
    struct Case {
        const char* Spec;
        // In order: kind, number, word and count of uses. "2*status:500" gives the number 500 and
        // 2 uses; -1 means the spec named no count.
        Fault Expected;
    };
    // A word runs from the first colon to the end, so later colons and stars belong to it. Sizes
    // use binary units: "huge:3M" is 3 << 20 = 3145728 and "huge:512k" is 524288.
    const std::vector<Case> cases = {
        {"delay:1500", {FaultKind::Delay, 1500, "", -1}},
        {"hang", {FaultKind::Hang, 0, "", -1}},
        {"close-mid-body", {FaultKind::CloseMidBody, 0, "", -1}},
        {"status:503", {FaultKind::Status, 503, "", -1}},
        {"word:Sorry, try later: a:b*c", {FaultKind::Word, 0, "Sorry, try later: a:b*c", -1}},
        {"word:", {FaultKind::Word, 0, "", -1}},
        {"huge", {FaultKind::HugeBody, kDefaultHugeBody, "", -1}},
        {"huge:3M", {FaultKind::HugeBody, 3 << 20, "", -1}},
        {"huge:512k", {FaultKind::HugeBody, 512 << 10, "", -1}},
        {"2*status:500", {FaultKind::Status, 500, "", 2}},
        {"1*word:Invalid", {FaultKind::Word, 0, "Invalid", 1}},
    };
    for (const auto& c : cases) {
        auto fault = ParseFault(c.Spec);
        ASSERT_TRUE(fault) << c.Spec << ": " << fault.Reason();
        EXPECT_EQ(*fault, c.Expected) << c.Spec;
        const auto again = ParseFault(DescribeFault(*fault));
        ASSERT_TRUE(again) << "described as it reads: " << c.Spec;
        EXPECT_EQ(*again, *fault) << "described as it reads: " << c.Spec;
    }
}

// Several specs sit just beside a valid one: "word" lacks the colon that makes "word:" an empty
// word, "hang:5" gives an argument to a kind that has none, and "0*hang" would have no uses.
TEST(FaultTextTest, MalformedSpecsAreRefusedWithAReason) {
    for (const char* spec :
         {"", "slow", "delay", "delay:", "delay:-5", "delay:1e3", "delay:9999999", "status:99", "status:600",
          "status:abc", "hang:5", "huge:5T", "huge:-1", "huge:5G", "0*hang", "word"}) {
        const auto fault = ParseFault(spec);
        ASSERT_FALSE(fault) << spec;
        EXPECT_FALSE(fault.Reason().empty()) << spec;
    }
}

TEST(FaultTextTest, FaultsAttachToServedPathsAndWearOut) {
    FaultTable table;
    // ReasonOf gives an empty text when the call succeeded.
    EXPECT_EQ(::test::ReasonOf(table.SetFromText("/pfk/fetchproject.php=2*status:500")), "");
    EXPECT_EQ(::test::ReasonOf(table.SetFromText("/pfk/unknown.php=hang")), "no endpoint /pfk/unknown.php to fault");
    EXPECT_EQ(::test::ReasonOf(table.SetFromText("hang")),
              "a fault is written PATH=SPEC, e.g. /pfk/fetchproject.php=status:500")
        << "a path is needed";
    EXPECT_EQ(::test::ReasonOf(table.SetFromText("/tamberads/ads/=close-mid-body")), "");

    EXPECT_FALSE(table.Take("/pfk/fetchadplacements.php"));
    EXPECT_TRUE(table.Take("/pfk/fetchproject.php"));
    EXPECT_TRUE(table.Take("/pfk/fetchproject.php"));
    EXPECT_FALSE(table.Take("/pfk/fetchproject.php")) << "two uses, then gone";
    EXPECT_TRUE(table.Take("/tamberads/ads/"));
    EXPECT_TRUE(table.Take("/tamberads/ads/")) << "without a count, a fault stays";
    table.Clear("/tamberads/ads/");
    // Only the uncounted fault was cleared, so an empty list also shows that the used-up one
    // removed itself.
    EXPECT_TRUE(table.List().empty());
}

} // namespace
} // namespace project_server::test
