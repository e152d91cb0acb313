// Member paths and how failure messages show values.

#include "engine/scenario/private/JsonPath.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using engine::scenario::DescribeValue;

// A behaviour's field may hold any bytes the game put in a string; showing it
// in a failure message must not throw where JSON text wants UTF-8.
TEST(JsonPathTest, ValuesAreDescribedWhateverBytesTheirTextHolds) {
    struct Case {
        Json Value;
        const char* Text;
    };
    const Case cases[] = {
        {Json("plain"), "\"plain\""},
        {Json(3), "3"},
        {Json::array({"M\xC3\xBCnze", 1}), "[\"M\xC3\xBCnze\",1]"},
        {Json::array({"bad \x96 byte"}), "[\"bad \xEF\xBF\xBD byte\"]"},
        {Json{{"Name", "\xC3"}}, "{\"Name\":\"\xEF\xBF\xBD\"}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeValue(c.Value), c.Text);
}

} // namespace
