/*
 * Compares escaped text and formatted coordinates with exact strings, so a change in rounding or
 * trimming fails here.
 */
#include "markup/markup.h"

#include <gtest/gtest.h>

namespace {

using vorella::markup::coordinate;
using vorella::markup::escaped;

TEST(markup, special_characters_become_entities_and_control_characters_go) {
    EXPECT_EQ(escaped("Tom & \"Jerry\" <b>'s"), "Tom &amp; &quot;Jerry&quot; &lt;b&gt;&#39;s");
    // Only the escape byte itself goes: its "[31m" tail stays as plain text, and tab and newline
    // survive.
    EXPECT_EQ(escaped(std::string("a\x01\x1b[31mb\tc\n", 11)), "a[31mb\tc\n");
    EXPECT_EQ(escaped("Jérusalem"), "Jérusalem");
}

TEST(markup, coordinates_are_short_and_never_minus_zero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.5, 2, "12.5"}, {12.0, 2, "12"}, {-0.001, 2, "0"}, {-180.0, 1, "-180"},
        {0.125, 3, "0.125"}, {1.005, 1, "1"}, {359.999, 2, "360"},
    };
    // Rounding comes before trimming: -0.001 at two decimals would be -0.00, and must lose both
    // sign and zeros.
    for (const auto& c : cases) EXPECT_EQ(coordinate(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
