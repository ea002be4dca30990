// Calendar years as the suite writes them in its texts.
#pragma once

#include <string>
#include <vector>

namespace vorella::radiocarbon {

// "1375 BCE", "31 CE": an astronomical year (0 is 1 BCE) counted as history
// counts it, without a year 0.
std::string calendar_year_text(int year);

// The Year After Creation of an astronomical year, counted as VESPRA counts
// it (2026 CE is Year 6030); 0 and below for the years before.
int year_after_creation(int year);

// The step of a scale: 1, 2 or 5 times a power of ten, the smallest that
// crosses `span` in at most `most_steps` steps.
int round_step(double span, int most_steps);

// The years at a round step (round_step) across the astronomical years
// from..to, rounded as history numbers them (1000 BCE, 500 BCE, 500 CE;
// there is no year 0 to stand for), given as astronomical years in order.
std::vector<int> round_years(int from, int to, int most_steps);

}  // namespace vorella::radiocarbon
