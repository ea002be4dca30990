// The gazetteer: the world's towns of more than 1,000 people, from
// GeoNames, by the names people use (data/places-1000.txt, made by
// data/convert_places.py). Nothing but the C++ standard library.
//
// A query is a name, or a name with its country code ("Mecca, US"), or
// with its first-level division's code and its country code ("Paris, TX,
// US"), or with a division's code alone where no country has that code
// ("Paris, TX"). Names are compared folded: in any case, with or without accents
// (fold_name), so "tromso", "TROMSØ" and "Tromsø" are one name. A place is
// named by its name, its ASCII name or one of its Latin-script alternate
// names ("Makkah" for Mecca).
//
// Gazetteer::read
//   Given:   path   the gazetteer file
//   Returns: the gazetteer, or nothing when the file cannot be read or is
//            not of that form. The file is kept whole in memory (about
//            10 MB) and every query reads it through once.
//
// best_place
//   Returns: BestPlace: the place the query means and how many others it
//            names (its namesakes), or no place. Places whose own name (or
//            ASCII name) matches come before those that match only by an
//            alternate name ("Walters" is the town in Oklahoma, not Mecca
//            in California, which is also called so), among them the most
//            populous; unless the most populous place known by the name as
//            an alternate one has kAlternateNameLead times the people of
//            every place of that own name: then it is the place meant, as
//            "Seville", "Geneva" and "Cologne" mean Sevilla, Genève and Köln,
//            not the small towns of Ohio, Illinois and Italy so named.
//
// matching_places
//   Returns: every place the query names, in the order best_place ranks
//            them; empty for an unknown name.
//
// closest_places
//   Returns: at most `count` places whose names are nearest the query's
//            name: those that begin with it first, then by the fewest
//            letters to change, the most populous first among equals.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorella {

// How many times the people of the towns of a name an alternate-name
// match must have to be taken before them (see best_place).
inline constexpr long long kAlternateNameLead = 5;

// How a place answered a query: by its own (or ASCII) name, or only by
// one of its alternate names.
enum class NameMatch { name, alternate_name };

struct GazetteerPlace {
    std::string name;                    // as GeoNames writes it: "Tromsø"
    std::string division;                // first-level division code: "CA", "14"; may be empty
    std::string country;                 // ISO 3166 country code: "NO"
    double latitude_degrees = 0;         // north positive
    double longitude_degrees = 0;        // east positive
    std::optional<int> elevation_metres; // none where GeoNames has no height
    std::string zone;                    // IANA zone name: "Europe/Oslo"
    long long population = 0;
    NameMatch matched_by = NameMatch::name;
};

struct BestPlace {
    std::optional<GazetteerPlace> place;
    std::size_t namesakes = 0;  // other places the query names as it names this one
};

class Gazetteer {
public:
    static std::optional<Gazetteer> read(const std::string& path);

    BestPlace best_place(std::string_view query) const;
    std::vector<GazetteerPlace> matching_places(std::string_view query) const;
    std::vector<GazetteerPlace> closest_places(std::string_view query, std::size_t count) const;
    std::size_t size() const { return place_count_; }

private:
    struct Row;
    struct Query;
    // The offsets of the place lines a query names, in the file's order.
    struct Matches {
        std::vector<std::size_t> by_name;
        std::vector<std::size_t> by_alternate;
        bool empty() const { return by_name.empty() && by_alternate.empty(); }
    };
    template <typename Visit>
    void for_each_row(Visit&& visit) const;
    Matches matching_rows(const Query& query) const;
    Matches matches_of(std::string_view query) const;
    // The places a query names, best first, as best_place ranks them.
    std::vector<GazetteerPlace> ranked_places(const Matches& matches) const;
    GazetteerPlace place_at(std::size_t offset, NameMatch matched_by) const;

    std::string text_;                // the whole file
    std::vector<std::string> zones_;  // by their numbers in the file
    std::size_t first_place_ = 0;     // offset of the first place line
    std::size_t place_count_ = 0;
};

// "Tromsø" -> "tromso", "Saint-Étienne" -> "saint etienne": lower case,
// Latin letters without their accents (ß as ss, æ as ae, ...), hyphens and
// underscores as blanks, one blank between words and none around. Other
// characters are kept as they are.
std::string fold_name(std::string_view text);

// "Mecca, 14, SA": the name, its division (when it has one) and country,
// as a query that chooses it among its namesakes; the name alone without a
// country.
std::string place_label(std::string_view name, std::string_view division, std::string_view country);
std::string place_label(const GazetteerPlace& place);

}  // namespace vorella
