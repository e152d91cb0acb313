// The project server's cross-promotion answers read into the records.

#include "crosspromo/CrossPromoReplies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tamberworks::TamberAds;

// The first line ends in CRLF and the second in LF, so both endings must work. Unknown keys and a
// third line are ignored. Project 102 has no text, so a promo has to be matched by its Project
// value, not by its position in the list.
TEST(ProjectListReply, ReadsIdKeysAsProjectsAndTheirPromoTexts) {
    const std::string reply = "{\"Data\":[{\"Id\":101},{\"Id\":102},{\"Id\":103}]}\r\n"
                              "{\"Data\":[{\"Project\":101,\"PromoMessage\":\"Sail the frozen sea\"},"
                              "{\"Project\":103,\"PromoMessage\":\"One more run\",\"Extra\":1}]}\n"
                              "ignored third line";
    ASSERT_EQ(ClassifyProjectList(reply), ProjectListKind::Data);
    auto list = ReadProjectList(reply);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Projects, (std::vector<int32_t>{101, 102, 103}));
    ASSERT_EQ(list->Promos.size(), 2u);
    EXPECT_EQ(list->Promos[0].Project, 101);
    EXPECT_EQ(list->Promos[0].PromoMessage, "Sail the frozen sea");
    EXPECT_EQ(list->Promos[1].Project, 103);
}

TEST(ProjectListReply, ProjectKeysReadTheSameAsIdKeys) {
    auto withId = ReadProjectList("{\"Data\":[{\"Id\":7},{\"Id\":9}]}\n{\"Data\":[]}");
    auto withProject = ReadProjectList("{\"Data\":[{\"Project\":7},{\"Project\":9}]}\n{\"Data\":[]}");
    ASSERT_TRUE(withId && withProject);
    EXPECT_EQ(withId->Projects, withProject->Projects);
    // The renaming is plain text replacement, not limited to whole keys: each "Id" in "xIdId" is
    // replaced.
    EXPECT_EQ(RenameIdKeys("{\"Id\":1,\"xIdId\":2}"), "{\"Project\":1,\"xProjectProject\":2}");
}

TEST(ProjectListReply, JudgesRefusalsAndNothingToPromote) {
    struct Case {
        const char* reply;
        ProjectListKind kind;
    };
    // The words of a refusal match in any case, and "sorry, try later" shows that text without a
    // known phrase is refused too. The phrase for nothing to promote wins over a readable list in
    // the same reply.
    const Case cases[] = {
        {"Signature Mismatch", ProjectListKind::Refused},
        {"sorry, try later", ProjectListKind::Refused},
        {"Project INVALID", ProjectListKind::Refused},
        {"request FAILED", ProjectListKind::Refused},
        {"No Promo Message Synced", ProjectListKind::NothingToPromote},
        // Anywhere in the text, even after a project list.
        {"{\"Data\":[{\"Id\":101}]}\n{\"Data\":[]}\nNo Promo Message Synced",
         ProjectListKind::NothingToPromote},
        {"{\"Data\":[{\"Id\":101}]}\n{\"Data\":[]}", ProjectListKind::Data},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyProjectList(c.reply), c.kind) << c.reply;
}

TEST(ProjectListReply, UnreadableTextsGiveNoList) {
    // In turn: empty text, no JSON, a missing second line, a second line that isn't JSON, a bare
    // array instead of an object, and Data that isn't an array. One bad line is enough to lose the
    // whole list.
    for (const char* reply :
         {"", "No Data", "{\"Data\":[{\"Id\":101}]}", "{\"Data\":[{\"Id\":101}]}\nNo Data",
          "[{\"Id\":1}]\n{\"Data\":[]}", "{\"Data\":{}}\n{\"Data\":[]}"}) {
        EXPECT_FALSE(ReadProjectList(reply)) << reply;
    }
}

// Ad type 8 must come through unchanged, since the reader doesn't filter rows by kind.
TEST(CreativeListReply, ReadsRowsInServerOrderAndKeepsUnknownKindsForTheManager) {
    const std::string reply =
        "{\"Data\":[{\"Name\":\"Ember Trail\",\"Project\":101,\"AdType\":1,\"FileLink\":\"101/icon.png\","
        "\"DownloadLink\":\"https://store.test/101\"},"
        "{\"Name\":\"Frost Harbor\",\"Project\":102,\"AdType\":8,\"FileLink\":\"102/x.mp4\"},"
        "{\"Project\":101,\"AdType\":2}]}";
    EXPECT_FALSE(IsCreativeListRefusal(reply));
    auto rows = ReadCreativeList(reply);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].Name, "Ember Trail");
    EXPECT_EQ((*rows)[0].FileLink, "101/icon.png");
    EXPECT_EQ((*rows)[0].DownloadLink, "https://store.test/101");
    EXPECT_EQ((*rows)[1].AdType, 8);
    // Missing keys keep their defaults.
    EXPECT_EQ((*rows)[2].Name, "");
    // The third row has neither name nor links but is still returned, so callers have to expect an
    // empty FileLink.
    EXPECT_EQ((*rows)[2].FileLink, "");
}

TEST(CreativeListReply, RefusalsAndUnreadableTexts) {
    EXPECT_TRUE(IsCreativeListRefusal("Invalid Signature"));
    EXPECT_TRUE(IsCreativeListRefusal("fetch failed"));
    // "No Data" is not a refusal, yet it can't be read as a list either. The two checks answer
    // different questions, and a caller needs both.
    EXPECT_FALSE(IsCreativeListRefusal("No Data"));
    EXPECT_FALSE(ReadCreativeList("No Data"));
    EXPECT_FALSE(ReadCreativeList("[]"));
    // A row whose id is not a 32-bit number keeps the default.
    auto rows = ReadCreativeList("{\"Data\":[{\"Project\":1e30,\"AdType\":\"1\"}]}");
    ASSERT_TRUE(rows);
    // 1e30 is out of range and "1" is a string, not a number. Each field falls back to 0 by itself
    // and the row stays in the list.
    EXPECT_EQ((*rows)[0].Project, 0);
    EXPECT_EQ((*rows)[0].AdType, 0);
}

} // namespace
