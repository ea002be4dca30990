// The independent ephemeris the modern sky is compared with: Debian's
// python3-ephem (PyEphem), asked through tests/modern_sky/ephem_reference.py.
#pragma once

#include <string>
#include <vector>

namespace vorella::testing {

// Whether /usr/bin/python3 can import ephem (the tests skip otherwise).
bool ephem_available();

// Sends the requests to the reference script, one a line, and returns its
// answers split into words, one list per request.
std::vector<std::vector<std::string>> ask_ephem(const std::vector<std::string>& requests);

}  // namespace vorella::testing
