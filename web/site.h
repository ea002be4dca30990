// What `vorella serve` answers: each request's reply computed in memory
// from the suite's records, through the same commands as the command line
// (no program started, no file read or written).
//
// answer
//   Given:   request   its method, its target (path and query) and the
//                      validators it sent
//   Returns: the reply: a status, its content type, its body and headers
//   Notes:   GET and HEAD only (405 otherwise); an unknown path 404; a bad
//            or missing field 400 with a page, or for /api a JSON
//            {"error": ...}, that says what to type. Paths:
//              /                    today, at Jerusalem or a place chosen
//              /year/YYYY           the year's page (vorella calendar)
//              /COMMAND             a command's form and answer, as a page
//              /map/DATE            the map of an evening
//              /api/COMMAND         the bytes of --format json
//              /csv/COMMAND         the bytes of --format csv
//              /feeds/COMMAND.ics   the bytes of --format ics, as a feed
//            Query fields are those of the command's options (first, last,
//            place, lat, lon, zone, ...); years default to the current
//            year (feeds: it and the next two).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vorella::web {

struct Request {
    std::string method;          // "GET", "HEAD", ...
    std::string target;          // "/holydays?first=2026"
    std::string if_none_match;   // the If-None-Match header, "" for none
    std::string host;            // the Host header, for webcal:// links; "" for none
};

struct Reply {
    int status = 200;
    std::string content_type = "text/html; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // besides type, length and the security headers
};

// Years a request may span at most, and the ages a calibration takes.
inline constexpr long long kMostYearsPerRequest = 1000;
inline constexpr std::size_t kMostAges = 50;
inline constexpr std::size_t kMostMarks = 20;

// `map_jobs`: rows of places a map computes at once.
Reply answer(const Request& request, unsigned map_jobs);

// The headers every reply carries: a policy that lets a page use its own
// inline style and pictures and nothing from elsewhere, and no guessing of
// types.
const std::vector<std::pair<std::string, std::string>>& security_headers();

}  // namespace vorella::web
