// A request's target taken apart: its path and its query fields, decoded.
//
// parse_target
//   Given:   target   "/holydays?first=2026&last=2027" as the request line
//                     has it
//   Returns: the path ("/holydays") and the fields in their order, each
//            name and value percent-decoded, "+" read as a blank; nothing
//            when a "%" is not followed by two hex digits or the path does
//            not begin with "/"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorella::web {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Target {
    std::string path;
    Fields fields;
};

std::optional<Target> parse_target(std::string_view target);

// A query text of fields, percent-encoded: "first=2026&place=New%20York".
std::string query_text(const Fields& fields);
// Text for a path segment or a query value: all but unreserved characters encoded.
std::string percent_encoded(std::string_view text);

}  // namespace vorella::web
