// Plain records: the one writer and the lenient reader.

#include "support/ReasonOf.h"

#include "engine/assets/JsonText.h"

#include <fmt/format.h>

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Sends small sample structs through WriteRecord and ReadRecord and compares the text and the
// values. A struct names its members in one Fields template, which takes the visitor as a
// parameter, so the same list serves writing and reading and its order becomes the order of the
// text. Reading fails as a whole on text that does not parse, while a single member that does not
// fit is passed over and keeps its value. ParseJson and FloatToJsonNumber, which deal with nesting
// depth and number form, are also tested directly.
enum class Mood : int { Calm = 0, Angry = 7 };

// A record nested in Progress, to show that list elements are read and written through their own
// Fields.
struct Item {
    std::string Id;
    int Count = 0;
    // The quoted names are the keys in the text. Changing one makes records written earlier miss
    // that member, which then silently keeps its default.
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Count", Count);
    }
    bool operator==(const Item&) const = default;
};

// Field order deliberately not alphabetical: the text must follow it.
struct Progress {
    // These initial values matter to the tests: a member that is absent or refused still holds
    // them after reading.
    int Zeta = 1;
    float Alpha = 0.1f;
    bool Middle = true;
    Mood Feeling = Mood::Calm;
    std::string Name = "player";
    std::vector<Item> Items;
    std::vector<int> Scores;
    glm::vec3 Spot{0.0f};
    template <class V> void Fields(V& v) {
        v("Zeta", Zeta);
        v("Alpha", Alpha);
        v("Middle", Middle);
        v("Feeling", Feeling);
        v("Name", Name);
        v("Items", Items);
        v("Scores", Scores);
        v("Spot", Spot);
    }
    // Compares member by member, so one EXPECT_EQ covers the whole record, the nested items
    // included.
    bool operator==(const Progress&) const = default;
};

TEST(RecordTest, RoundTripKeepsFieldOrderAndValues) {
    Progress original;
    original.Zeta = -4;
    original.Alpha = 0.3f;
    original.Feeling = Mood::Angry;
    original.Items = {{"fish", 2}, {"stick", 5}};
    original.Scores = {3, 1, 2};
    original.Spot = {1.5f, -2.0f, 0.25f};

    const std::string text = engine::WriteRecord(original);
    const std::vector<std::string> order = {"\"Zeta\"", "\"Alpha\"", "\"Middle\"", "\"Feeling\"",
                                            "\"Name\"", "\"Items\"", "\"Scores\"", "\"Spot\""};
    // The text opens with a brace, so even the first key lies beyond position 0 and the strict
    // comparison holds for it too.
    size_t last = 0;
    for (const auto& key : order) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key << " out of order in\n" << text;
        last = at;
    }
    // Widened to double, 0.3f would print as 0.30000001192092896. The comma in the searched text
    // makes sure no further digits follow.
    EXPECT_NE(text.find("\"Alpha\": 0.3,"), std::string::npos) << "floats in their shortest form:\n" << text;
    EXPECT_NE(text.find("\n    \"Zeta\": -4"), std::string::npos) << "indented by four spaces";
    // An enumeration is stored as its number, so renumbering Mood would change the meaning of
    // existing records.
    EXPECT_NE(text.find("\"Feeling\": 7"), std::string::npos);

    Progress read;
    EXPECT_EQ(test::ReasonOf(engine::ReadRecord(text, read)), "");
    EXPECT_EQ(read, original);
    EXPECT_EQ(engine::WriteRecord(read), text) << "writing what was read gives the same text";
}

TEST(RecordTest, ReadingIsLenient) {
    // Values other than the defaults are set first, so that a kept value can be told from one
    // reset to its default.
    Progress record;
    record.Name = "kept";
    record.Zeta = 9;
    const std::string text = R"({"Alpha": 2.5, "Unknown": {"deep": [1, 2]}, "Zeta": "not a number",
                                 "Items": [{"Id": "rope"}], "Spot": [1, 2, 3]})";
    EXPECT_EQ(test::ReasonOf(engine::ReadRecord(text, record)), "");
    EXPECT_FLOAT_EQ(record.Alpha, 2.5f);
    EXPECT_EQ(record.Name, "kept") << "a missing member keeps its value";
    EXPECT_EQ(record.Zeta, 9) << "a member of the wrong type keeps its value";
    ASSERT_EQ(record.Items.size(), 1u);
    // The new element starts from Item's defaults, so the missing "Count" is 0.
    EXPECT_EQ(record.Items[0], (Item{"rope", 0}));
    EXPECT_EQ(record.Spot, glm::vec3(1, 2, 3));
}

TEST(RecordTest, NumbersThatDoNotFitAFieldKeepItsValue) {
    // The two integers lie outside the int range of -2147483648 to 2147483647. NaN is not JSON at
    // all, so that text fails to parse while the others are read; the status is ignored because
    // the field must stay 5 either way.
    for (const char* text :
         {R"({"Zeta": 1e30})", R"({"Zeta": 3000000000})", R"({"Zeta": -2147483649})", R"({"Zeta": NaN})"}) {
        Progress record;
        record.Zeta = 5;
        (void)engine::ReadRecord(text, record);
        EXPECT_EQ(record.Zeta, 5) << text;
    }
    Progress record;
    EXPECT_EQ(test::ReasonOf(engine::ReadRecord(R"({"Zeta": -2147483648, "Alpha": 1})", record)), "");
    EXPECT_EQ(record.Zeta, -2147483648) << "the limits themselves fit";
    EXPECT_FLOAT_EQ(record.Alpha, 1.0f) << "an integer reads into a float field";
}

// An enumeration's number that its type cannot hold is the wrong type too,
// not a value to wrap into range (2^32 + 7 would read as Angry).
TEST(RecordTest, EnumerationNumbersThatDoNotFitKeepTheFieldsValue) {
    // A plain cast would turn the first two into 7, as they are 2^32 + 7 and -2^32 + 7; the third,
    // 2^64 - 1, would become -1, and 7.5 would be cut to 7. Reading still succeeds, since a bad
    // member is not an error.
    for (const char* text : {R"({"Feeling": 4294967303})", R"({"Feeling": -4294967289})",
                             R"({"Feeling": 18446744073709551615})", R"({"Feeling": 7.5})"}) {
        Progress record;
        EXPECT_EQ(test::ReasonOf(engine::ReadRecord(text, record)), "") << text;
        EXPECT_EQ(record.Feeling, Mood::Calm) << text;
    }
    Progress record;
    EXPECT_EQ(test::ReasonOf(engine::ReadRecord(R"({"Feeling": 7})", record)), "");
    EXPECT_EQ(record.Feeling, Mood::Angry);
}

TEST(RecordTest, MalformedTextIsAnErrorAndChangesNothing) {
    const Progress before;
    // 1e999 overflows a double: the parser refuses it with another kind of error than a syntax error.
    for (const char* text :
         {"{\"Zeta\": 3", "", "[1, 2]", "42", "{\"Zeta\": 3} trailing", "{\"Zeta\": 1e999}"}) {
        // Some of the texts hold a good "Zeta" of 3 ahead of the flaw, so a reader that filled
        // fields while parsing would leave 3 instead of the default 1.
        Progress record;
        EXPECT_NE(test::ReasonOf(engine::ReadRecord(text, record)), "") << "'" << text << "'";
        EXPECT_EQ(record, before) << "'" << text << "'";
    }
}

// A number too large for a double is refused by the parser itself; the
// reason must come back as text, whatever the caller.
TEST(RecordTest, NumbersBeyondADoubleAreAnErrorWithAReason) {
    for (const char* text : {R"({"Zeta": 1e400})", R"({"Zeta": -1e400})", R"({"Items": [{"Count": 1e999}]})",
                             R"([1e400])", "1e400"}) {
        const auto json = engine::ParseJson(text);
        ASSERT_FALSE(json) << text;
        // The last two texts are not objects either, yet the reason is the overflow, because
        // parsing comes before the check for an object.
        EXPECT_THAT(json.Reason(), ::testing::HasSubstr("number overflow")) << text;
        Progress record;
        EXPECT_THAT(test::ReasonOf(engine::ReadRecord(text, record)), ::testing::HasSubstr("number overflow"))
            << text;
        EXPECT_EQ(record, Progress{}) << text;
    }
}

// Nested(2, "[", "]") gives "[[1]]". The number in the middle adds no level, but an opening text
// with two brackets adds two per repeat.
std::string Nested(int levels, std::string_view open, std::string_view close) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Copying, printing and comparing a JSON value recurse once per level, so
// every document is refused while it is parsed once it nests too deep.
TEST(RecordTest, DocumentsNestedBeyondTheLimitAreRefusedWithTheDepth) {
    struct Case {
        int Levels;
        const char* Open;
        const char* Close;
        bool Accepted;
    };
    // The limit is 64, as the case marked 128 shows. The cases sit right at it and one above, for
    // arrays and objects alike.
    const int limit = engine::RecordDepthLimit;
    const Case cases[] = {
        {limit, "[", "]", true},           {limit + 1, "[", "]", false},
        {limit, "{\"a\": ", "}", true},    {limit + 1, "{\"a\": ", "}", false},
        {limit, "[{\"a\": ", "}]", false}, // two levels each: 128
        {100000, "[", "]", false},         {100000, "{\"a\": [", "]}", false},
    };
    for (const auto& c : cases) {
        const std::string text = Nested(c.Levels, c.Open, c.Close);
        const auto json = engine::ParseJson(text);
        EXPECT_EQ(json.IsOk(), c.Accepted) << c.Levels << " x " << c.Open;
        // The reason is read only from a failed result; an accepted document has none to give.
        if (!c.Accepted && !json) {
            EXPECT_EQ(json.Reason(), fmt::format("the JSON nests deeper than {} levels", limit));
        }
    }
    // The second argument replaces the default limit, and exactly 100 levels under a limit of 100
    // still pass.
    const auto deeper = engine::ParseJson(Nested(100, "[", "]"), 100);
    EXPECT_TRUE(deeper) << "a caller may allow more: " << deeper.Reason();
    Progress record;
    // The enclosing object counts as a level, so 64 arrays inside "Items" make 65 and are refused.
    EXPECT_THAT(test::ReasonOf(engine::ReadRecord(R"({"Items": )" + Nested(limit, "[", "]") + "}", record)),
                ::testing::HasSubstr("nests deeper than"));
}

TEST(RecordTest, FloatsAreWrittenAsTheirShortestDecimal) {
    struct Case {
        float Value;
        const char* Text;
    };
    // Whole values keep their ".0", so they stay recognisable as floats in the text. Infinity
    // becomes the largest float with its sign, and NaN becomes 0.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {0.01f, "0.01"},
        {100.0f, "100.0"},
        {3.4028235e38f, "3.4028235e+38"},
        // JSON has no infinity or NaN (the library would print null, which reads back as the wrong type).
        {std::numeric_limits<float>::infinity(), "3.4028235e+38"},
        {-std::numeric_limits<float>::infinity(), "-3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Json(engine::FloatToJsonNumber(c.Value)).dump(), c.Text);
    }
}

// Holds a float beside a double, so that the same large number can be refused by one and accepted
// by the other.
struct Measures {
    float Ratio = 0.5f;
    double Distance = 2.0;
    glm::vec2 Aim{0.0f};
    template <class V> void Fields(V& v) {
        v("Ratio", Ratio);
        v("Distance", Distance);
        v("Aim", Aim);
    }
};

// A float that does not fit is the wrong type, as an integer that does not
// fit is: the field keeps its value instead of becoming infinity.
TEST(RecordTest, FloatsThatDoNotFitKeepTheFieldsValue) {
    constexpr float Max = std::numeric_limits<float>::max();
    struct Case {
        const char* Text;
        float Ratio;
        glm::vec2 Aim;
    };
    // 3.4028235e38 read as a double is slightly above the largest float, so a bare comparison with
    // Max would refuse what the writer prints; it has to round to Max and fit. The two "Aim" forms
    // differ: one bad number in an array refuses the whole vector, but in an object x and y are
    // read separately, so y still becomes 2.
    const Case cases[] = {
        {R"({"Ratio": 1e39})", 0.5f, {0, 0}},
        {R"({"Ratio": -1e39})", 0.5f, {0, 0}},
        {R"({"Ratio": 3.4028235e38})", Max, {0, 0}}, // the largest float, as the writer prints it
        {R"({"Ratio": -3.4028235e38})", -Max, {0, 0}},
        {R"({"Ratio": 1e-50})", 0.0f, {0, 0}}, // too small rounds to zero: it fits
        {R"({"Aim": [1e39, 2]})", 0.5f, {0, 0}},
        {R"({"Aim": {"x": 1e39, "y": 2}})", 0.5f, {0, 2}},
    };
    for (const auto& c : cases) {
        Measures record;
        EXPECT_EQ(test::ReasonOf(engine::ReadRecord(c.Text, record)), "") << c.Text;
        EXPECT_EQ(record.Ratio, c.Ratio) << c.Text;
        EXPECT_EQ(record.Aim, c.Aim) << c.Text;
    }
    Measures wide;
    EXPECT_EQ(test::ReasonOf(engine::ReadRecord(R"({"Distance": 1e300})", wide)), "");
    EXPECT_EQ(wide.Distance, 1e300) << "a double field takes what a double holds";
}

TEST(RecordTest, InfinityAndNaNAreNeverWritten) {
    Measures record;
    record.Ratio = std::numeric_limits<float>::infinity();
    record.Distance = std::numeric_limits<double>::quiet_NaN();
    record.Aim = {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    const std::string text = engine::WriteRecord(record);
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    Measures read;
    // Neither the default 2 nor 0, so the 0 found after reading must have come from the text.
    read.Distance = 7.0;
    EXPECT_EQ(test::ReasonOf(engine::ReadRecord(text, read)), "");
    // A null in the text would be the wrong type and leave 0.5 here; the largest float shows that
    // a real number was written.
    EXPECT_EQ(read.Ratio, std::numeric_limits<float>::max()) << text;
    EXPECT_EQ(read.Distance, 0.0) << text;
    EXPECT_EQ(read.Aim, glm::vec2(-std::numeric_limits<float>::max(), 0.0f)) << text;
    // The replacements are ordinary numbers, so a second round of writing changes nothing further.
    EXPECT_EQ(engine::WriteRecord(read), text);
}

} // namespace
