/*
 * Checks name lookup over the bundled places table: how names are folded for comparison, which
 * place a query takes, how its namesakes are ordered and what is offered for an unknown name. The
 * lookup tests share one gazetteer, read from the source tree on first use, so their expected
 * labels, counts and populations are tied to that data file and change with it. Folding is tested
 * alone, without the table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gazetteer.h"

using namespace vorella;

namespace {

const Gazetteer& gazetteer() {
    // The static is filled once, at the first call, so the large table is parsed a single time and
    // the returned reference stays valid for later tests. A failed read is kept too: later calls
    // throw again without another attempt.
    static const std::optional<Gazetteer> read = Gazetteer::read(std::string(VORELLA_SOURCE_DIR) + "/data/places-1000.txt");
    if (!read) throw std::runtime_error("data/places-1000.txt cannot be read");
    return *read;
}

}  // namespace

TEST(gazetteer, folds_case_accents_and_blanks) {
    // Folding can change the length of a name: ß becomes two letters and Æ becomes "ae".
    // Underscores and hyphens turn into blanks, outer blanks go, and Cyrillic keeps even its
    // capital.
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Tromsø", "tromso"},           {"TROMSØ", "tromso"},
        {"Łódź", "lodz"},               {"Straße", "strasse"},
        {"Hồ Chí Minh", "ho chi minh"}, {"Ærøskøbing", "aeroskobing"},
        {"  New_York ", "new york"},    {"Saint-Étienne", "saint etienne"},
        {"Москва", "Москва"},           {"a\xC3", "a\xC3"},  // a cut character is kept as it is
    };
    for (const auto& c : cases) EXPECT_EQ(fold_name(c.text), c.folded) << c.text;
}

TEST(gazetteer, reads_every_place) {
    EXPECT_EQ(gazetteer().size(), 135233u);
    // A failed read must come back as an empty result, neither an exception nor a gazetteer
    // without places.
    EXPECT_FALSE(Gazetteer::read(std::string(VORELLA_SOURCE_DIR) + "/data/no-such-file.txt"));
    EXPECT_FALSE(Gazetteer::read(std::string(VORELLA_SOURCE_DIR) + "/data/intcal20.14c"));
}

// A table of queries: the place taken (label), its zone, and whether it has namesakes.
TEST(gazetteer, finds_a_place_by_the_names_people_use) {
    // Namesakes are counted among the places that fit the whole query, qualifiers included:
    // "Mecca" has some, "Mecca, US" has none, while "Paris, US" still leaves several.
    const struct {
        const char* query;
        const char* label;  // "" for an unknown name
        const char* zone;
        bool namesakes;
    } cases[] = {
        {"Mecca", "Mecca, 14, SA", "Asia/Riyadh", true},  // the most populous of its name
        {"Makkah", "Mecca, 14, SA", "Asia/Riyadh", false},  // by an alternate name
        {"Mecca, US", "Mecca, CA, US", "America/Los_Angeles", false},
        {"mecca , ca , us", "Mecca, CA, US", "America/Los_Angeles", false},
        {"tromso", "Tromsø, 54, NO", "Europe/Oslo", false},
        {"TROMSØ", "Tromsø, 54, NO", "Europe/Oslo", false},
        {"Paris", "Paris, 11, FR", "Europe/Paris", true},
        {"Paris, TX, US", "Paris, TX, US", "America/Chicago", false},
        {"Paris, US", "Paris, TX, US", "America/Chicago", true},
        {"paris, tn", "Paris, TN, US", "America/Chicago", false},  // a division without its country
        {"saint etienne", "Saint-Étienne, 84, FR", "Europe/Paris", false},
        {"Xeraco,Jaraco", "Xeraco,Jaraco, 60, ES", "Europe/Madrid", false},  // a name with a comma
        {"Walters", "Walters, OK, US", "America/Chicago", false},  // own names before alternates
        // ... unless the alternate name is a city many times their size
        {"Seville", "Sevilla, 51, ES", "Europe/Madrid", true},
        {"Geneva", "Genève, GE, CH", "Europe/Zurich", true},
        {"Cologne", "Köln, 07, DE", "Europe/Berlin", true},
        {"Mecca, ZZ", "", "", false},
        {"Mecca, , US", "", "", false},
        {"Qqqzzx", "", "", false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        const BestPlace best = gazetteer().best_place(c.query);
        const std::vector<GazetteerPlace> listed = gazetteer().matching_places(c.query);
        if (best.place) {  // the list begins with the place taken
            // at() throws on an empty list, so a best place missing from the listing fails here
            // instead of reading past the end.
            EXPECT_EQ(place_label(listed.at(0)), place_label(*best.place)) << c.query;
        }
        // An empty label marks a name that must stay unknown; the row ends here because there is
        // no place to look into.
        if (*c.label == '\0') {
            EXPECT_FALSE(best.place) << c.query;
            continue;
        }
        ASSERT_TRUE(best.place) << c.query;
        EXPECT_EQ(place_label(*best.place), c.label) << c.query;
        EXPECT_EQ(best.place->zone, c.zone) << c.query;
        // Just the presence of namesakes is compared, not their number.
        EXPECT_EQ(best.namesakes > 0, c.namesakes) << c.query;
    }
}

TEST(gazetteer, lists_the_namesakes_most_populous_first_with_their_records) {
    const std::vector<GazetteerPlace> places = gazetteer().matching_places("mecca");
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(places[0].country, "SA");
    EXPECT_NEAR(places[0].latitude_degrees, 21.42664, 1e-9);
    EXPECT_NEAR(places[0].longitude_degrees, 39.82563, 1e-9);
    EXPECT_EQ(places[0].elevation_metres, 333);  // the terrain height where GeoNames has no elevation
    EXPECT_EQ(places[0].population, 1323624);
    // Elevations are signed, so a place below sea level keeps its minus.
    EXPECT_EQ(places[1].elevation_metres, -57);
    // Own names first, then alternate names, each most populous first.
    const auto by_alternate = std::find_if(places.begin(), places.end(), [](const GazetteerPlace& place) {
        return place.matched_by == NameMatch::alternate_name;
    });
    const auto more_populous = [](const GazetteerPlace& a, const GazetteerPlace& b) { return a.population > b.population; };
    // The list is split at the first alternate match, and each part is checked by itself because
    // population may rise again at the split. Equal populations pass in either order.
    EXPECT_TRUE(std::is_sorted(places.begin(), by_alternate, more_populous));
    EXPECT_TRUE(std::is_sorted(by_alternate, places.end(), more_populous));
    // Without this check, an own-name match placed after the split would go unnoticed.
    EXPECT_TRUE(std::all_of(by_alternate, places.end(), [](const GazetteerPlace& place) {
        return place.matched_by == NameMatch::alternate_name;
    }));
    EXPECT_FALSE(gazetteer().best_place("Tromsø").place->elevation_metres);  // none in GeoNames
}

TEST(gazetteer, gives_the_closest_names_of_an_unknown_one) {
    const auto names = [](const std::vector<GazetteerPlace>& places) {
        std::vector<std::string> labels;
        for (const GazetteerPlace& place : places) labels.push_back(place_label(place));
        return labels;
    };
    // "lodon" is not a run of letters inside "london", so this match has to come from closeness of
    // spelling, unlike "Mecc" below, which "Mecca" contains.
    const std::vector<std::string> lodon = names(gazetteer().closest_places("Lodon", 5));
    ASSERT_EQ(lodon.size(), 5u);
    EXPECT_EQ(lodon[0], "London, ENG, GB");
    const std::vector<std::string> mecc = names(gazetteer().closest_places("Mecc", 5));
    ASSERT_EQ(mecc.size(), 5u);
    EXPECT_EQ(mecc[0], "Mecca, 14, SA");  // a name that holds what was typed comes first
    EXPECT_TRUE(gazetteer().closest_places("", 5).empty());
}
