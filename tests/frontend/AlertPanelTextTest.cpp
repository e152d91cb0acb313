// The alert panel's line breaking: messages from the store and the player
// selection fit the panel's width, and nothing of the text is lost.
#include "frontend/AlertPanel.h"

#include <gtest/gtest.h>

namespace {

using Tamberworks::Playframe::AlertPanel;

TEST(AlertPanelText, BreaksAtSpacesKeepsBreaksAndLongWords) {
    struct Case {
        const char* text;
        int length;
        const char* wrapped;
    } cases[] = {
        {"Do you want to buy Warm cloak for 250 Coins?", 20,
         "Do you want to buy\nWarm cloak for 250\nCoins?"},
        {"Short one", 20, "Short one"},
        {"Never broken at all", 0, "Never broken at all"},
        {"a verylongwordthatdoesnotfit b", 8, "a\nverylongwordthatdoesnotfit\nb"},
        {"First line\nsecond line here", 12, "First line\nsecond line\nhere"},
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlertPanel::WrapText(c.text, c.length), c.wrapped) << c.text;
}

} // namespace
