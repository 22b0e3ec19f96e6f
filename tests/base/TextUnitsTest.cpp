// The unit-by-unit text conversions: what each narrowing makes of units beyond a byte, where a
// text ends, and the texts of fixed fields.

#include "base/TextUnits.h"

#include <gtest/gtest.h>

#include <string>

using namespace Ostrel;

TEST(TextUnits, EachNarrowingHasItsOwnRuleForWideUnits) {
    // "A", e acute, a zero-width space, omega, then a 0 unit that ends the text.
    const std::u16string text{u'A', 0xE9, 0x200B, 0x3A9, 0, u'B'};
    EXPECT_EQ(latin1Text(text), "A\xE9\xBF\xBF");
    EXPECT_EQ(asciiText(text), "A???");
    EXPECT_EQ(lowBytes(text), "A\xE9\x0B\xA9");
    EXPECT_EQ(latin1Text(u""), "");
}

TEST(TextUnits, WideningKeepsEachByteAsItsValue) {
    EXPECT_EQ(widened("Cut\xE9\xFF"), (std::u16string{u'C', u'u', u't', 0xE9, 0xFF}));
    // Narrowing a widened 8-bit text gives it back.
    EXPECT_EQ(latin1Text(widened("Cut\xE9\xFF")), "Cut\xE9\xFF");
}

TEST(TextUnits, FieldsEndAtTheirZeroOrTheirSize) {
    const char terminated[8] = "Name";
    const char full[4] = {'F', 'u', 'l', 'l'};
    const char16_t wide[3] = {u'W', u'i', u'd'};
    EXPECT_EQ(fieldText(terminated), "Name");
    EXPECT_EQ(fieldText(full), "Full");
    EXPECT_EQ(fieldText(wide), u"Wid");
}
