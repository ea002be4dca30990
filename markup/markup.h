// Text for the suite's pictures and pages (SVG and HTML): the one escaping
// of character data and attribute values, and the one way numbers are
// written as coordinates.
#pragma once

#include <string>
#include <string_view>

namespace vorella::markup {

// `text` as XML/HTML character data or a quoted attribute value: & < > " '
// written as entities; control characters other than tab and line end
// (which no XML document may hold) dropped.
std::string escaped(std::string_view text);

// A coordinate or length with at most `decimals` digits after the point,
// without trailing zeros or a lone point, and "0" for minus zero: short
// files that differ only where the picture does.
std::string coordinate(double value, int decimals = 2);

}  // namespace vorella::markup
