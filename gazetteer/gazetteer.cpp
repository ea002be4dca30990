/*
 * Finds places in a tab-separated text file held in one string, by folded name and optional codes.
 * read() splits off the leading zone lines and checks the zone number of each place line; later
 * lookups rely on that check. A query is folded and compared with the rows in a linear scan, which
 * keeps only byte offsets of matching lines; place_at turns an offset into a full place at the
 * end. The file's order, most populous first, does the ranking: offsets are gathered in that order
 * and no population sort is done here. So a data file in another order would load but give wrongly
 * ranked answers.
 */
#include "gazetteer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>

#include "utf8.h"

namespace vorella {

namespace {

// The folded letter of each code point from U+00C0 to U+024F and from
// U+1E00 to U+1EFF: its base letter in lower case, from Unicode's
// decompositions; '*' for a letter folded to two (kTwoLetterFolds), '.'
// for a character kept as it is.
constexpr std::string_view kLatinFolds =
    "aaaaaa*ceeeeiiiidnooooo.ouuuuy**aaaaaa*ceeeeiiiidnooooo.ouuuuy*yaaaaaaccccccccddddeeeeeeeeeeggggggggh"
    "hhhiiiiiiiiii**jjkk.llllll..llnnnnnn.nnoooooo**rrrrrrsssssssstttt..uuuuuuuuuuuuwwyyyzzzzzzs.........."
    ".......ff.............oo.............uu...................*********aaiioouuuuuuuuuu.aaaa**..ggkkoooo"
    "..j***gg..nnaa**ooaaaaeeeeiiiioooorrrruuuusstt..hh......aaeeooooooooyy............................";
// A code point's place in the table is its distance from this one: U+00D8 is at 0xD8 - 0xC0 = 24,
// where the table holds 'o'. Adding or dropping one character in the table shifts the folds of all
// that follow it.
constexpr char32_t kFirstLatinFold = 0xC0;
constexpr std::string_view kLatinAdditionalFolds =
    "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmmmmmmnnnnnnnnoooooooopppprrrrrrrrssss"
    "ssssssttttttttuuuuuuuuuuvvvvwwwwwwwwwwxxxxyyzzzzzzhtwy.s..*.aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeeeeeeeeeee"
    "iiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy......";
constexpr char32_t kFirstLatinAdditionalFold = 0x1E00;

// Looked up only for code points marked '*' in the fold tables, so a new pair here has no effect
// until its table character is '*' too.
struct TwoLetterFold {
    char32_t code_point;
    const char* letters;
};
constexpr TwoLetterFold kTwoLetterFolds[] = {
    {0xC6, "ae"},  {0xDE, "th"},  {0xDF, "ss"},  {0xE6, "ae"},  {0xFE, "th"},  {0x132, "ij"}, {0x133, "ij"},
    {0x152, "oe"}, {0x153, "oe"}, {0x1C4, "dz"}, {0x1C5, "dz"}, {0x1C6, "dz"}, {0x1C7, "lj"}, {0x1C8, "lj"},
    {0x1C9, "lj"}, {0x1CA, "nj"}, {0x1CB, "nj"}, {0x1CC, "nj"}, {0x1E2, "ae"}, {0x1E3, "ae"}, {0x1F1, "dz"},
    {0x1F2, "dz"}, {0x1F3, "dz"}, {0x1FC, "ae"}, {0x1FD, "ae"}, {0x1E9E, "ss"},
};

// The code point of the UTF-8 character at text[at] and its length, or
// nothing (length 1) for a byte that begins no whole character.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Stays 1 on each failing return, so the caller keeps one byte and tries again at the next.
    length = 1;
    Utf8Rest rest = utf8_rest_after(lead);
    if (rest.count == 0) return std::nullopt;
    const std::size_t extra = static_cast<std::size_t>(rest.count);
    // The mask keeps the lead byte's payload: 5 bits for one byte to follow, 4 for two, 3 for
    // three. For C3 98, C3 & 1F is 3, then (3 << 6) | 18 gives D8 (all hexadecimal), the letter Ø.
    char32_t code_point = lead & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) {
        // A character cut off by the end of the text is treated like a malformed one, and nothing
        // is read past the end.
        if (at + i >= text.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!utf8_continues(rest, byte)) return std::nullopt;
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    length = extra + 1;
    return code_point;
}

// The folded letters of a Latin code point, or nothing when it is kept.
std::string_view latin_fold(char32_t code_point) {
    // Stays empty for a code point outside both tables, which the test below then treats like '.'.
    // The views returned point into constants, so they stay valid after the call.
    std::string_view letter;
    if (code_point >= kFirstLatinFold && code_point < kFirstLatinFold + kLatinFolds.size()) {
        letter = kLatinFolds.substr(code_point - kFirstLatinFold, 1);
    } else if (code_point >= kFirstLatinAdditionalFold &&
               code_point < kFirstLatinAdditionalFold + kLatinAdditionalFolds.size()) {
        letter = kLatinAdditionalFolds.substr(code_point - kFirstLatinAdditionalFold, 1);
    }
    if (letter.empty() || letter == ".") return {};
    if (letter == "*") {
        for (const TwoLetterFold& fold : kTwoLetterFolds)
            if (fold.code_point == code_point) return fold.letters;
        // A '*' without a pair in the list leaves the character as it is.
        return {};
    }
    return letter;
}

// Hyphen and underscore count as blanks, so a name written with either folds to the same key as
// one written with a space.
bool is_blank_like(char c) { return c == ' ' || c == '\t' || c == '-' || c == '_'; }

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether fold_name(text) could equal key, from its first byte alone: a
// cheap test that turns away most names before they are folded.
bool may_fold_to(std::string_view text, std::string_view key) {
    // The key must be non-empty for a useful answer, as an empty one is matched by an empty text
    // alone; matches_of never searches with an empty key.
    if (text.empty() || key.empty()) return text.empty() == key.empty();
    const auto first = static_cast<unsigned char>(text[0]);
    // A leading blank is dropped by folding and a non-ASCII character may fold to another letter,
    // so the first byte decides nothing here and the whole name must be folded.
    if (first >= 0x80 || is_blank_like(text[0])) return true;
    return lower_ascii(text[0]) == key[0];
}

// The key must already be folded, since only the text is folded here. The cheap test comes first
// because fold_name builds a new string for each name it is given.
bool folds_to(std::string_view text, std::string_view key) { return may_fold_to(text, key) && fold_name(text) == key; }

// Codes are compared without regard to ASCII case but otherwise exactly: "tx" equals "TX", while
// an accent or an inner blank makes a difference. The sizes must be compared first, because
// std::equal reads as many characters of b as a has.
bool same_code(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower_ascii(x) == lower_ascii(y);
           });
}

// Returns a view into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The letters to add, drop or change to make one text of the other; any
// count above `limit` is given as limit + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
    // Each surplus letter costs at least one change, so a difference in length above the limit
    // settles the answer without filling the table.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
    // One row of the usual table is kept: before step i, row[j] is the distance from the first i -
    // 1 letters of a to the first j of b. For "ab" and "b" it goes from 0 1 to 1 1 to 2 1, and the
    // last entry, 1, is the answer.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t smallest = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since the next column needs the previous row's value
            // as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            smallest = std::min(smallest, row[j]);
        }
        // No entry in a later row can be below the smallest of this one, so the final distance
        // would be above the limit too.
        if (smallest > limit) return limit + 1;
    }
    return std::min(row[b.size()], limit + 1);
}

}  // namespace

// Goes through the text once, copying ASCII in lower case and looking up the rest with
// next_code_point and latin_fold. Blanks are only remembered and written before the next
// character, so " New - York " becomes "new york" with none at either end.
std::string fold_name(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    bool blank_pending = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            ++at;
            if (is_blank_like(c)) {
                // Nothing written yet means these blanks are leading ones and are dropped;
                // trailing ones stay pending and are never written.
                blank_pending = !folded.empty();
                continue;
            }
            if (blank_pending) folded += ' ';
            blank_pending = false;
            folded += lower_ascii(c);
            continue;
        }
        std::size_t length = 1;
        const std::optional<char32_t> code_point = next_code_point(text, at, length);
        if (blank_pending) folded += ' ';
        blank_pending = false;
        const std::string_view letters = code_point ? latin_fold(*code_point) : std::string_view();
        if (letters.empty()) {
            // Kept characters and malformed bytes are copied unchanged, so the result is valid
            // UTF-8 only if the input was.
            folded.append(text.substr(at, length));
        } else {
            folded.append(letters);
        }
        at += length;
    }
    return folded;
}

std::string place_label(std::string_view name, std::string_view division, std::string_view country) {
    std::string label(name);
    // The division is left out as well, because matches_of reads a name with one code as name and
    // country first.
    if (country.empty()) return label;
    if (!division.empty()) label.append(", ").append(division);
    return label.append(", ").append(country);
}

std::string place_label(const GazetteerPlace& place) { return place_label(place.name, place.division, place.country); }

// One place line's fields: name, ASCII name, alternates, latitude,
// longitude, country, division, population, elevation, zone number.
struct Gazetteer::Row {
    static constexpr std::size_t kFields = 10;
    // Views into the gazetteer's own text. for_each_row refills the same Row for each line, so a
    // visitor that needs a line later must keep the offset, not the row.
    std::string_view fields[kFields];
    std::size_t offset = 0;  // of the line in the file
};

// What a query asks: the folded name, and the codes it must have (empty:
// any).
struct Gazetteer::Query {
    // Must be folded and not empty, as folds_to expects.
    std::string key;
    // This and the country are views into the caller's query text, so a Query must not outlive it.
    std::string_view division;
    std::string_view country;
};

std::optional<Gazetteer> Gazetteer::read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Gazetteer gazetteer;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // Covers an empty file and a failed tellg, which gives -1, before the size is cast to an
    // unsigned type.
    if (size <= 0) return std::nullopt;
    gazetteer.text_.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(gazetteer.text_.data(), size)) return std::nullopt;
    const std::string& text = gazetteer.text_;
    std::size_t at = 0;
    // Only lines before the first place line are taken as header: '#' lines are skipped, and each
    // '=' line adds a zone whose number is its position, from 0. A '#' further down would be read
    // as a place.
    while (at < text.size() && (text[at] == '#' || text[at] == '=')) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        if (text[at] == '=') gazetteer.zones_.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    gazetteer.first_place_ = at;
    bool well_formed = !gazetteer.zones_.empty();
    gazetteer.for_each_row([&](const Row& row) {
        std::size_t zone = 0;
        const std::string_view number = row.fields[9];
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), zone);
        // The whole field must be a number below the zone count, because place_at indexes zones_
        // with it unchecked. A missing field is empty and fails here; so does a carriage return
        // left at the end of the line.
        if (parsed.ec != std::errc() || parsed.ptr != number.data() + number.size() || zone >= gazetteer.zones_.size())
            well_formed = false;
        ++gazetteer.place_count_;
        return true;
    });
    if (!well_formed || gazetteer.place_count_ == 0) return std::nullopt;
    return gazetteer;
}

// Calls visit(row) for each place line, in the file's order, while it
// returns true; a line of too few fields is passed with its missing ones
// empty (read() turns such a file away).
template <typename Visit>
void Gazetteer::for_each_row(Visit&& visit) const {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    Row row;
    for (const char* line = begin + first_place_; line < end;) {
        const char* line_end = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        if (!line_end) line_end = end;
        row.offset = static_cast<std::size_t>(line - begin);
        const char* field = line;
        for (std::size_t i = 0; i < Row::kFields; ++i) {
            // A field starting exactly at line_end is an empty last one; a start beyond it means
            // the line has run out of fields. Tabs after the tenth field are not looked at.
            const char* tab =
                field <= line_end
                    ? static_cast<const char*>(std::memchr(field, '\t', static_cast<std::size_t>(line_end - field)))
                    : nullptr;
            const char* field_end = tab ? tab : line_end;
            row.fields[i] = field <= line_end ? std::string_view(field, static_cast<std::size_t>(field_end - field))
                                              : std::string_view();
            field = field_end + 1;
        }
        if (!visit(row)) return;
        line = line_end + 1;
    }
}

// Scans all rows once and puts each matching row in at most one list, in file order.
Gazetteer::Matches Gazetteer::matching_rows(const Query& query) const {
    Matches matches;
    std::vector<std::size_t>& by_name = matches.by_name;
    std::vector<std::size_t>& by_alternate = matches.by_alternate;
    const auto chosen = [&](const Row& row) {
        return (query.country.empty() || same_code(row.fields[5], query.country)) &&
               (query.division.empty() || same_code(row.fields[6], query.division));
    };
    for_each_row([&](const Row& row) {
        if (folds_to(row.fields[0], query.key) || folds_to(row.fields[1], query.key)) {
            // A row whose own name matches is finished here even if its codes do not fit, so it is
            // never listed as an alternate match.
            if (chosen(row)) by_name.push_back(row.offset);
            return true;
        }
        std::string_view alternates = row.fields[2];
        while (!alternates.empty()) {
            const std::size_t comma = alternates.find(',');
            if (folds_to(alternates.substr(0, comma), query.key)) {
                if (chosen(row)) by_alternate.push_back(row.offset);
                // Stops at the first alternate name that fits, or a place with two spellings that
                // fold alike would be listed twice.
                break;
            }
            alternates = comma == std::string_view::npos ? std::string_view() : alternates.substr(comma + 1);
        }
        return true;
    });
    return matches;
}

// Splits the line again from its offset, which must be the start of a place line as for_each_row
// reported it.
GazetteerPlace Gazetteer::place_at(std::size_t offset, NameMatch matched_by) const {
    GazetteerPlace place;
    place.matched_by = matched_by;
    const std::size_t end = text_.find('\n', offset);
    std::string_view line(text_.data() + offset, (end == std::string::npos ? text_.size() : end) - offset);
    std::string_view fields[Row::kFields];
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    const auto number = [](std::string_view text, auto& value) {
        // from_chars leaves the value untouched when it finds no number, so an empty population
        // stays 0.
        std::from_chars(text.data(), text.data() + text.size(), value);
    };
    place.name = std::string(fields[0]);
    number(fields[3], place.latitude_degrees);
    number(fields[4], place.longitude_degrees);
    place.country = std::string(fields[5]);
    place.division = std::string(fields[6]);
    number(fields[7], place.population);
    // An empty field leaves the elevation without a value, which keeps an unknown height apart
    // from a height of 0.
    if (!fields[8].empty()) {
        int elevation = 0;
        number(fields[8], elevation);
        place.elevation_metres = elevation;
    }
    std::size_t zone = 0;
    number(fields[9], zone);
    place.zone = zones_[zone];
    return place;
}

// Tries the whole text as a name, then its comma-separated readings, each only if the one before
// found nothing; an unknown name with one code can thus cost three scans. Four or more parts are
// not searched again.
Gazetteer::Matches Gazetteer::matches_of(std::string_view query_text) const {
    const std::string_view whole = trimmed(query_text);
    Query query{fold_name(whole), {}, {}};
    if (query.key.empty()) return {};
    Matches matches = matching_rows(query);
    // "Name, CC" or "Name, Division, CC", unless the whole text is a name.
    if (matches.empty() && whole.find(',') != std::string_view::npos) {
        std::vector<std::string_view> parts;
        for (std::string_view rest = whole;;) {
            const std::size_t comma = rest.find(',');
            parts.push_back(trimmed(rest.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        if (parts.size() == 2 || parts.size() == 3) {
            query.key = fold_name(parts[0]);
            query.country = parts.back();
            if (parts.size() == 3) query.division = parts[1];
            if (!query.key.empty() && !query.country.empty() && (parts.size() == 2 || !query.division.empty()))
                matches = matching_rows(query);
            // "Paris, TX": a division's code where no country has it.
            if (matches.empty() && parts.size() == 2 && !query.key.empty()) {
                // "Paris, TX" first asks for country TX; finding none, it moves TX to the division
                // and leaves the country open. "Paris," ends here with both codes empty and is
                // searched as the bare name.
                query.division = query.country;
                query.country = {};
                matches = matching_rows(query);
            }
        }
    }
    return matches;
}

// Puts own-name matches before alternate ones, then moves at most one alternate match to the
// front; the others keep their order.
std::vector<GazetteerPlace> Gazetteer::ranked_places(const Matches& matches) const {
    // Each list is most populous first, as the file is.
    std::vector<GazetteerPlace> places;
    places.reserve(matches.by_name.size() + matches.by_alternate.size());
    for (const std::size_t offset : matches.by_name) places.push_back(place_at(offset, NameMatch::name));
    for (const std::size_t offset : matches.by_alternate) places.push_back(place_at(offset, NameMatch::alternate_name));
    if (!matches.by_name.empty() && !matches.by_alternate.empty()) {
        const std::size_t alternate = matches.by_name.size();
        // The first of each list is its most populous, so comparing these two is enough. With a
        // lead of 5 and 8,000 people in the largest town of that own name, an alternate match
        // needs 40,000 to go first; own A, B and alternate X, Y then become X, A, B, Y.
        if (places[alternate].population >= kAlternateNameLead * places.front().population)
            std::rotate(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(alternate),
                        places.begin() + static_cast<std::ptrdiff_t>(alternate) + 1);
    }
    return places;
}

std::vector<GazetteerPlace> Gazetteer::matching_places(std::string_view query) const {
    return ranked_places(matches_of(query));
}

// Gives the same first place as matching_places but builds the full list only when both kinds of
// match exist, since only then must populations be compared. Otherwise the first offset is already
// the most populous.
BestPlace Gazetteer::best_place(std::string_view query) const {
    const Matches matches = matches_of(query);
    BestPlace best;
    if (matches.empty()) return best;
    if (!matches.by_name.empty() && !matches.by_alternate.empty()) {
        std::vector<GazetteerPlace> places = ranked_places(matches);
        best.place = std::move(places.front());
        // Taken by an alternate name, it stands for every place the name names.
        best.namesakes = best.place->matched_by == NameMatch::alternate_name ? places.size() - 1
                                                                             : matches.by_name.size() - 1;
    } else if (!matches.by_name.empty()) {
        best.place = place_at(matches.by_name.front(), NameMatch::name);
        best.namesakes = matches.by_name.size() - 1;
    } else {
        best.place = place_at(matches.by_alternate.front(), NameMatch::alternate_name);
        best.namesakes = matches.by_alternate.size() - 1;
    }
    return best;
}

// Keeps a short sorted list during one scan. Only each row's main name is compared, not its ASCII
// or alternate names, and whatever follows a comma in the query is ignored.
std::vector<GazetteerPlace> Gazetteer::closest_places(std::string_view query, std::size_t count) const {
    std::string_view name = trimmed(query);
    name = name.substr(0, name.find(','));
    const std::string key = fold_name(name);
    // A count of 0 must end here, because best.back() below would be called on an empty list; an
    // empty key would count as the beginning of every name.
    if (key.empty() || count == 0) return {};
    struct Candidate {
        bool begins_with_key;  // the name begins with what was typed
        std::size_t distance;  // letters to change
        std::size_t offset;    // rows come most populous first
    };
    // Offsets differ between rows, so no two candidates tie and the order is fully settled. For
    // "pari", "Parintins" (begins with it, distance 5) comes before "Bari" (distance 1).
    const auto better = [](const Candidate& a, const Candidate& b) {
        if (a.begins_with_key != b.begins_with_key) return a.begins_with_key;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.offset < b.offset;
    };
    std::vector<Candidate> best;  // sorted, at most count
    std::size_t limit = key.size();
    for_each_row([&](const Row& row) {
        const std::string folded = fold_name(row.fields[0]);
        const bool begins = folded.compare(0, key.size(), key) == 0;
        // When even the last of a full list begins with the key, a name that does not can't enter,
        // so its distance is not worked out.
        if (!begins && best.size() == count && best.back().begins_with_key) return true;
        // A name that begins with the key needs its exact distance, since it can displace one with
        // a smaller distance. For the others, anything above the last entry's distance loses
        // anyway, so the count may stop there.
        const bool bounded = best.size() == count && !begins;
        const std::size_t distance = edit_distance(key, folded, bounded ? limit : key.size() + folded.size());
        const Candidate candidate{begins, distance, row.offset};
        if (best.size() == count && !better(candidate, best.back())) return true;
        best.insert(std::upper_bound(best.begin(), best.end(), candidate, better), candidate);
        if (best.size() > count) best.pop_back();
        // Used only once the list is full, and lowered as better names push out the last one,
        // which lets edit_distance give up sooner.
        if (best.size() == count) limit = best.back().distance;
        return true;
    });
    std::vector<GazetteerPlace> places;
    for (const Candidate& candidate : best) places.push_back(place_at(candidate.offset, NameMatch::name));
    return places;
}

}  // namespace vorella
