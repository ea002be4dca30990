// Year after year in double arithmetic, reached in one go.
//
// year_after_steps
//   Given:   first_year  any double
//            steps       how many times one is added
//   Returns: the year a loop reaches from first_year by `year = year + 1`
//            taken `steps` times, bit for bit; the long runs use it to hand
//            each worker thread the year it starts from.
//   Notes:   each addition rounds to a double, so a fractional year loses
//            bits whenever it crosses a power of two (0.1 + 1 is not 1.1
//            exactly), and from 2^53 on adding one may change nothing at
//            all; a year computed as first_year + steps can therefore
//            differ from the loop's. Between such crossings every addition
//            is exact and whole stretches are taken at once, so the cost
//            grows with the powers of two crossed, never with `steps`.
//
// years_through
//   Given:   first_year, final_year  the first and the final year of a run
//            most                    a bound on the count
//   Returns: how many years a loop from first_year by `year = year + 1`
//            visits without passing final_year: first_year itself, and
//            each year after it while it is at most final_year and adding
//            one still moved it; `most` when that is more, or when a year
//            of the run lies beyond 2^52 in magnitude, where adding one
//            rounds. The long runs size their work with it: a run that
//            ends early by its own rule still ends there.
#pragma once

#include <cstdint>

namespace vorella {

double year_after_steps(double first_year, std::uint64_t steps);

std::uint64_t years_through(double first_year, double final_year, std::uint64_t most);

}  // namespace vorella
