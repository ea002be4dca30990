#include "moon.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "astro_constants.h"

namespace vorella {

namespace {

// The mean arguments a periodic term is built from.
enum MeanArgument { D, M, Mp, F };

// One multiple of a mean argument within a term's argument.
struct ArgumentPart {
    double multiple = 0;   // 0 in the parts an argument leaves unused
    MeanArgument of = D;
};

// One periodic term: its argument as written, a sum of multiples of the mean
// arguments added from left to right ("M' - 2D - 2F" is (M' - 2D) - 2F),
// its coefficient in degrees, and the power (0, 1 or 2) of the eccentricity
// factor E: a term that holds M once carries E, one that holds M twice
// carries E squared. The order of the parts matters: a sum of three angles
// rounds differently when its parts are added in another order.
struct LunarTerm {
    ArgumentPart argument[4];
    double coefficient;
    int e_power;
};

// Longitude terms (sines), degrees.
constexpr LunarTerm kLongitudeTerms[] = {
    {{{1, Mp}}, 6.28875, 0},                            // M'
    {{{2, D}, {-1, Mp}}, 1.274018, 0},                  // 2D - M'
    {{{2, D}}, 0.658309, 0},                            // 2D
    {{{2, Mp}}, 0.213616, 0},                           // 2M'
    {{{1, M}}, -0.185596, 1},                           // M
    {{{2, F}}, -0.114336, 0},                           // 2F
    {{{2, D}, {-2, Mp}}, 0.058793, 0},                  // 2D - 2M'
    {{{2, D}, {-1, M}, {-1, Mp}}, 0.057212, 1},         // 2D - M - M'
    {{{2, D}, {1, Mp}}, 0.05332, 0},                    // 2D + M'
    {{{2, D}, {-1, M}}, 0.045874, 1},                   // 2D - M
    {{{1, Mp}, {-1, M}}, 0.041024, 1},                  // M' - M
    {{{1, D}}, -0.034718, 0},                           // D
    {{{1, M}, {1, Mp}}, -0.030465, 1},                  // M + M'
    {{{2, D}, {-2, F}}, 0.015326, 0},                   // 2D - 2F
    {{{1, Mp}, {2, F}}, -0.012528, 0},                  // M' + 2F
    {{{2, F}, {-1, Mp}}, -0.01098, 0},                  // 2F - M'
    {{{4, D}, {-1, Mp}}, 0.010674, 0},                  // 4D - M'
    {{{3, Mp}}, 0.010034, 0},                           // 3M'
    {{{4, D}, {-2, Mp}}, 0.008548, 0},                  // 4D - 2M'
    {{{2, D}, {1, M}, {-1, Mp}}, -0.00791, 1},          // 2D + M - M'
    {{{2, D}, {1, M}}, -0.006783, 1},                   // 2D + M
    {{{1, Mp}, {-1, D}}, 0.005162, 0},                  // M' - D
    {{{1, D}, {1, M}}, 0.005, 1},                       // D + M
    {{{2, D}, {1, Mp}, {-1, M}}, 0.004049, 1},          // 2D + M' - M
    {{{2, D}, {2, Mp}}, 0.003996, 0},                   // 2D + 2M'
    {{{4, D}}, 0.003862, 0},                            // 4D
    {{{2, D}, {-3, Mp}}, 0.003665, 0},                  // 2D - 3M'
    {{{2, Mp}, {-1, M}}, 0.002695, 1},                  // 2M' - M
    {{{1, Mp}, {-2, D}, {-2, F}}, 0.002602, 0},         // M' - 2D - 2F
    {{{2, D}, {-1, M}, {-2, Mp}}, 0.002396, 1},         // 2D - M - 2M'
    {{{1, D}, {1, Mp}}, -0.002349, 0},                  // D + M'
    {{{2, D}, {-2, M}}, 0.002249, 2},                   // 2D - 2M
    {{{1, M}, {2, Mp}}, -0.002125, 1},                  // M + 2M'
    {{{2, M}}, -0.002079, 2},                           // 2M
    {{{2, D}, {-2, M}, {-1, Mp}}, 0.002059, 2},         // 2D - 2M - M'
    {{{2, D}, {1, Mp}, {-2, F}}, -0.001773, 0},         // 2D + M' - 2F
    {{{2, D}, {2, F}}, -0.001595, 0},                   // 2D + 2F
    {{{4, D}, {-1, M}, {-1, Mp}}, 0.00122, 1},          // 4D - M - M'
    {{{2, Mp}, {2, F}}, -0.00111, 0},                   // 2M' + 2F
    {{{1, Mp}, {-3, D}}, 0.000892, 0},                  // M' - 3D
    {{{2, D}, {1, M}, {1, Mp}}, -0.000811, 1},          // 2D + M + M'
    {{{4, D}, {-1, M}, {-2, Mp}}, 0.000761, 1},         // 4D - M - 2M'
    {{{1, Mp}, {-2, M}}, 0.000717, 2},                  // M' - 2M
    {{{1, Mp}, {-2, D}, {-2, M}}, 0.000704, 2},         // M' - 2D - 2M
    {{{2, D}, {1, M}, {-2, Mp}}, 0.000693, 1},          // 2D + M - 2M'
    {{{2, D}, {-1, M}, {-2, F}}, 0.000598, 1},          // 2D - M - 2F
    {{{4, D}, {1, Mp}}, 0.00055, 0},                    // 4D + M'
    {{{4, Mp}}, 0.000538, 0},                           // 4M'
    {{{4, D}, {-1, M}}, 0.000521, 1},                   // 4D - M
    {{{2, Mp}, {-1, D}}, 0.000486, 0},                  // 2M' - D
};

// Latitude terms (sines), degrees.
constexpr LunarTerm kLatitudeTerms[] = {
    {{{1, F}}, 5.128189, 0},                            // F
    {{{1, Mp}, {1, F}}, 0.280606, 0},                   // M' + F
    {{{1, Mp}, {-1, F}}, 0.277693, 0},                  // M' - F
    {{{2, D}, {-1, F}}, 0.173238, 0},                   // 2D - F
    {{{2, D}, {1, F}, {-1, Mp}}, 0.055413, 0},          // 2D + F - M'
    {{{2, D}, {-1, Mp}, {-1, F}}, 0.046272, 0},         // 2D - M' - F
    {{{2, D}, {1, F}}, 0.032573, 0},                    // 2D + F
    {{{2, Mp}, {1, F}}, 0.017198, 0},                   // 2M' + F
    {{{2, D}, {1, Mp}, {-1, F}}, 0.009267, 0},          // 2D + M' - F
    {{{2, Mp}, {-1, F}}, 0.008823, 0},                  // 2M' - F
    {{{2, D}, {-1, M}, {-1, F}}, 0.008247, 1},          // 2D - M - F
    {{{2, D}, {-2, Mp}, {-1, F}}, 0.004323, 0},         // 2D - 2M' - F
    {{{2, D}, {1, Mp}, {1, F}}, 0.0042, 0},             // 2D + M' + F
    {{{1, F}, {-2, D}, {-1, M}}, 0.003372, 1},          // F - 2D - M
    {{{2, D}, {1, F}, {-1, M}, {-1, Mp}}, 0.002472, 1},  // 2D + F - M - M'
    {{{2, D}, {1, F}, {-1, M}}, 0.002222, 1},           // 2D + F - M
    {{{2, D}, {-1, M}, {-1, Mp}, {-1, F}}, 0.002072, 1},  // 2D - M - M' - F
    {{{1, Mp}, {1, F}, {-1, M}}, 0.001877, 1},          // M' + F - M
    {{{4, D}, {-1, Mp}, {-1, F}}, 0.001828, 0},         // 4D - M' - F
    {{{1, M}, {1, F}}, -0.001803, 1},                   // M + F
    {{{3, F}}, -0.00175, 0},                            // 3F
    {{{1, Mp}, {-1, M}, {-1, F}}, 0.00157, 1},          // M' - M - F
    {{{1, D}, {1, F}}, -0.001487, 0},                   // D + F
    {{{1, M}, {1, Mp}, {1, F}}, -0.001481, 1},          // M + M' + F
    {{{1, F}, {-1, M}, {-1, Mp}}, 0.001417, 1},         // F - M - M'
    {{{1, F}, {-1, M}}, 0.00135, 1},                    // F - M
    {{{1, F}, {-1, D}}, 0.00133, 0},                    // F - D
    {{{3, Mp}, {1, F}}, 0.001106, 0},                   // 3M' + F
    {{{4, D}, {-1, F}}, 0.00102, 0},                    // 4D - F
    {{{4, D}, {1, F}, {-1, Mp}}, 0.000833, 0},          // 4D + F - M'
    {{{1, Mp}, {-3, F}}, 0.000781, 0},                  // M' - 3F
    {{{4, D}, {1, F}, {-2, Mp}}, 0.00067, 0},           // 4D + F - 2M'
    {{{2, D}, {-3, F}}, 0.000606, 0},                   // 2D - 3F
    {{{2, D}, {2, Mp}, {-1, F}}, 0.000597, 0},          // 2D + 2M' - F
    {{{2, D}, {1, Mp}, {-1, M}, {-1, F}}, 0.000492, 1},  // 2D + M' - M - F
    {{{2, Mp}, {-2, D}, {-1, F}}, 0.00045, 0},          // 2M' - 2D - F
    {{{3, Mp}, {-1, F}}, 0.000439, 0},                  // 3M' - F
    {{{2, D}, {2, Mp}, {1, F}}, 0.000423, 0},           // 2D + 2M' + F
    {{{2, D}, {-3, Mp}, {-1, F}}, 0.000422, 0},         // 2D - 3M' - F
    {{{2, D}, {1, M}, {1, F}, {-1, Mp}}, -0.000367, 1},  // 2D + M + F - M'
    {{{2, D}, {1, M}, {1, F}}, -0.000353, 1},           // 2D + M + F
    {{{4, D}, {1, F}}, 0.000331, 0},                    // 4D + F
    {{{2, D}, {1, Mp}, {1, F}, {-1, M}}, 0.000317, 1},  // 2D + M' + F - M
    {{{2, D}, {-2, M}, {-1, F}}, 0.000306, 2},          // 2D - 2M - F
    {{{1, Mp}, {3, F}}, -0.000283, 0},                  // M' + 3F
};

// Parallax terms (cosines), degrees.
constexpr LunarTerm kParallaxTerms[] = {
    {{{1, Mp}}, 0.051818, 0},                           // M'
    {{{2, D}, {-1, Mp}}, 0.009531, 0},                  // 2D - M'
    {{{2, D}}, 0.007843, 0},                            // 2D
    {{{2, Mp}}, 0.002824, 0},                           // 2M'
    {{{2, D}, {1, Mp}}, 0.000857, 0},                   // 2D + M'
    {{{2, D}, {-1, M}}, 0.000533, 1},                   // 2D - M
    {{{2, D}, {-1, M}, {-1, Mp}}, 0.000401, 1},         // 2D - M - M'
    {{{1, Mp}, {-1, M}}, 0.00032, 1},                   // M' - M
    {{{1, D}}, -0.000271, 0},                           // D
    {{{1, M}, {1, Mp}}, -0.000264, 1},                  // M + M'
    {{{2, F}, {-1, Mp}}, -0.000198, 0},                 // 2F - M'
    {{{3, Mp}}, 0.000173, 0},                           // 3M'
    {{{4, D}, {-1, Mp}}, 0.000167, 0},                  // 4D - M'
    {{{1, M}}, -0.000111, 1},                           // M
    {{{4, D}, {-2, Mp}}, 0.000103, 0},                  // 4D - 2M'
    {{{2, Mp}, {-2, D}}, -0.000084, 0},                 // 2M' - 2D
    {{{2, D}, {1, M}}, -0.000083, 1},                   // 2D + M
    {{{2, D}, {2, Mp}}, 0.000079, 0},                   // 2D + 2M'
    {{{4, D}}, 0.000072, 0},                            // 4D
    {{{2, D}, {1, Mp}, {-1, M}}, 0.000064, 1},          // 2D + M' - M
    {{{2, D}, {1, M}, {-1, Mp}}, -0.000063, 1},         // 2D + M - M'
    {{{1, D}, {1, M}}, 0.000041, 1},                    // D + M
    {{{2, Mp}, {-1, M}}, 0.000035, 1},                  // 2M' - M
    {{{3, Mp}, {-2, D}}, -0.000033, 0},                 // 3M' - 2D
    {{{1, D}, {1, Mp}}, -0.00003, 0},                   // D + M'
    {{{2, F}, {-2, D}}, -0.000029, 0},                  // 2F - 2D
    {{{1, M}, {2, Mp}}, -0.000029, 1},                  // M + 2M'
    {{{2, D}, {-2, M}}, 0.000026, 2},                   // 2D - 2M
    {{{1, Mp}, {2, F}, {-2, D}}, -0.000023, 0},         // M' + 2F - 2D
    {{{4, D}, {-1, M}, {-1, Mp}}, 0.000019, 1},         // 4D - M - M'
};

static_assert(std::size(kLongitudeTerms) == 50 && std::size(kLatitudeTerms) == 45 &&
              std::size(kParallaxTerms) == 30);

// Mean arguments of one instant, radians, indexed by MeanArgument, and the
// eccentricity factor.
struct MeanArguments {
    double value[4];
    double E;
};

double eccentricity_factor(const LunarTerm& term, const MeanArguments& a) {
    if (term.e_power == 1) return a.E;
    if (term.e_power == 2) return a.E * a.E;
    return 1;
}

// The three series share many arguments (most parallax arguments are also
// longitude arguments), so each distinct argument is evaluated once per
// instant, sine and cosine together where both are needed.
constexpr std::size_t kTermCount = std::size(kLongitudeTerms) + std::size(kLatitudeTerms) + std::size(kParallaxTerms);

struct DistinctArguments {
    LunarTerm arguments[kTermCount] = {};  // coefficient and e_power unused
    bool needs_sine[kTermCount] = {};
    bool needs_cosine[kTermCount] = {};
    std::size_t count = 0;
    std::size_t longitude[std::size(kLongitudeTerms)] = {};
    std::size_t latitude[std::size(kLatitudeTerms)] = {};
    std::size_t parallax[std::size(kParallaxTerms)] = {};
};

// Two terms share an argument when it is written alike, part for part.
constexpr bool same_argument(const LunarTerm& a, const LunarTerm& b) {
    for (std::size_t i = 0; i < std::size(a.argument); ++i)
        if (a.argument[i].multiple != b.argument[i].multiple || a.argument[i].of != b.argument[i].of) return false;
    return true;
}

constexpr std::size_t index_of(DistinctArguments& args, const LunarTerm& term) {
    for (std::size_t i = 0; i < args.count; ++i) {
        if (same_argument(args.arguments[i], term)) return i;
    }
    args.arguments[args.count] = term;
    return args.count++;
}

constexpr DistinctArguments distinct_arguments() {
    DistinctArguments args;
    for (std::size_t i = 0; i < std::size(kLongitudeTerms); ++i) {
        args.longitude[i] = index_of(args, kLongitudeTerms[i]);
        args.needs_sine[args.longitude[i]] = true;
    }
    for (std::size_t i = 0; i < std::size(kLatitudeTerms); ++i) {
        args.latitude[i] = index_of(args, kLatitudeTerms[i]);
        args.needs_sine[args.latitude[i]] = true;
    }
    for (std::size_t i = 0; i < std::size(kParallaxTerms); ++i) {
        args.parallax[i] = index_of(args, kParallaxTerms[i]);
        args.needs_cosine[args.parallax[i]] = true;
    }
    return args;
}

constexpr DistinctArguments kDistinctArguments = distinct_arguments();

struct ArgumentValues {
    double sine[kTermCount];
    double cosine[kTermCount];
};

// Distinct argument I, its parts added in the order they are written. The
// table is known when compiling, so each argument becomes its own short sum
// (2D - M' is 2 x D - M'), without the parts it leaves unused.
template <std::size_t I>
double written_argument(const MeanArguments& a) {
    constexpr const ArgumentPart* part = kDistinctArguments.arguments[I].argument;
    double sum = part[0].multiple * a.value[part[0].of];
    if constexpr (part[1].multiple != 0) sum = sum + part[1].multiple * a.value[part[1].of];
    if constexpr (part[2].multiple != 0) sum = sum + part[2].multiple * a.value[part[2].of];
    if constexpr (part[3].multiple != 0) sum = sum + part[3].multiple * a.value[part[3].of];
    return sum;
}

template <std::size_t I>
void evaluate_argument(const MeanArguments& a, ArgumentValues& values) {
    const double argument = written_argument<I>(a);
    if constexpr (kDistinctArguments.needs_sine[I] && kDistinctArguments.needs_cosine[I]) {
        ::sincos(argument, &values.sine[I], &values.cosine[I]);
    } else if constexpr (kDistinctArguments.needs_sine[I]) {
        values.sine[I] = std::sin(argument);
    } else {
        values.cosine[I] = std::cos(argument);
    }
}

template <std::size_t... I>
void evaluate_arguments(const MeanArguments& a, ArgumentValues& values, std::index_sequence<I...>) {
    (evaluate_argument<I>(a, values), ...);
}

void evaluate_arguments(const MeanArguments& a, ArgumentValues& values) {
    evaluate_arguments(a, values, std::make_index_sequence<kDistinctArguments.count>());
}

// Sum of coefficient x factor x value, in the order the terms are listed.
template <std::size_t N>
double series_sum(const LunarTerm (&terms)[N], const std::size_t (&index)[N], const double* values,
                  const MeanArguments& a) {
    double sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum = sum + terms[i].coefficient * eccentricity_factor(terms[i], a) * values[index[i]];
    return sum;
}

constexpr double MEAN_PARALLAX = 0.950724;   // degrees

}  // namespace

LunarPosition compute_lunar_position(double T) {
    const double T2 = T * T;
    const double T3 = T * T * T;

    // Additive arguments.
    const double a1 = reduce_degrees(51.2 + 20.2 * T) * RAD;
    const double a2 = reduce_degrees(346.56 + 132.87 * T - 0.0091731 * T2) * RAD;
    const double s = 0.003964 * std::sin(a2);                                     // degrees
    const double node_degrees = 259.183275 - 1934.142 * T + 0.002078 * T2 + 0.0000022 * T3;
    const double node = reduce_degrees(node_degrees) * RAD;
    const double a3 = reduce_degrees(275.05 - 2.3 * T + node_degrees) * RAD;
    // Each sine and cosine of these angles is taken once; the arguments below
    // and the latitude's correction share them.
    const double sin_a1 = std::sin(a1);
    double sin_node;
    double cos_node;
    ::sincos(node, &sin_node, &cos_node);

    // Mean arguments; the mean longitude stays in degrees.
    MeanArguments a;
    a.value[Mp] = reduce_degrees(296.104608 + 477198.8491 * T + 0.009192 * T2 + 0.0000144 * T3 +
                                 0.000817 * sin_a1 + s + 0.002541 * sin_node) * RAD;
    const double mean_longitude = reduce_degrees(270.434164 + 481267.8831 * T - 0.001133 * T2 +
                                                 0.0000019 * T3 + 0.000233 * sin_a1 + s +
                                                 0.001964 * sin_node);
    a.value[M] = reduce_degrees(358.475833 + 35999.0498 * T - 0.00015 * T2 - 0.0000033 * T3 -
                                0.001778 * sin_a1) * RAD;
    a.value[D] = reduce_degrees(350.737486 + 445267.1142 * T - 0.001436 * T2 + 0.0000019 * T3 +
                                0.002011 * sin_a1 + s + 0.001964 * sin_node) * RAD;
    a.value[F] = reduce_degrees(11.250889 + 483202.0251 * T - 0.003211 * T2 - 0.0000003 * T3 + s -
                                0.024691 * sin_node - 0.004328 * std::sin(a3)) * RAD;
    a.E = 1 - 0.002495 * T - 0.00000752 * T2;

    ArgumentValues values;
    evaluate_arguments(a, values);

    LunarPosition p;
    p.longitude = (mean_longitude + series_sum(kLongitudeTerms, kDistinctArguments.longitude, values.sine, a)) * RAD;

    const double b = series_sum(kLatitudeTerms, kDistinctArguments.latitude, values.sine, a);
    const double w1 = 0.0004664 * cos_node;
    const double w2 = 0.0000754 * std::cos(node + (275.05 - 2.3 * T) * RAD);
    p.latitude = b * (1 - w1 - w2) * RAD;

    p.parallax = MEAN_PARALLAX + series_sum(kParallaxTerms, kDistinctArguments.parallax, values.cosine, a);
    return p;
}

}  // namespace vorella
