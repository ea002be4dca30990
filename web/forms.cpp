/*
 * Turns the named fields of a web request into the argument list of a vorella command, and draws
 * the HTML form that asks for those fields. Both work from one table of forms, built on first use,
 * in which a field's kind decides how it is passed on and, with its choices, which control it
 * gets. A request's fields are first stripped of empty values and given defaults, then checked
 * against the form, and then laid out as options and positional words. A request that fails a
 * check comes back with a problem text and no arguments. Apart from the constant tables no state
 * is kept between calls.
 */
#include "forms.h"

#include <algorithm>

#include "iso_date.h"
#include "markup/markup.h"
#include "site.h"

namespace vorella::web {

namespace {

using markup::escaped;

// One shared list for the forms that ask for a place; joined copies its entries, so the list
// itself stays unchanged.
const std::vector<FormField>& place_fields() {
    static const std::vector<FormField> fields = {
        {"place", FieldKind::option, "Place by name", "Jerusalem, London, new york", {}},
        {"lat", FieldKind::option, "or latitude", "31.78 (north positive)", {}},
        {"lon", FieldKind::option, "and longitude", "35.22 (east positive)", {}},
        {"zone", FieldKind::option, "Zone clock", "+02:00 or Europe/Paris", {}},
        {"elevation", FieldKind::option, "Elevation (m)", "0", {}},
    };
    return fields;
}

// The air of the physical model's chance of a sighting.
std::vector<FormField> air_fields() {
    return {{"humidity", FieldKind::option, "Humidity (%)", "0 to 99", {}},
            {"temperature", FieldKind::option, "Temperature (\u00B0C)", "-60 to 60", {}},
            {"extinction", FieldKind::option, "Extinction K (mag)", "0.2", {}}};
}

// Both years are positional, so their order here is the order in which the command receives them:
// first, then last.
std::vector<FormField> year_fields() {
    return {{"first", FieldKind::positional, "First year", "2026", {}},
            {"last", FieldKind::positional, "Last year", "2028", {}}};
}

// Two ways to name a month, by a date in it or by year and month. with_defaults fills in the
// current year and month when all three fields are blank.
std::vector<FormField> month_fields() {
    return {{"date", FieldKind::positional, "Date", "2024-04-09", {}},
            {"year", FieldKind::positional, "or year", "2024", {}},
            {"month", FieldKind::positional, "and month", "4", {}}};
}

// Appends the lists to the first one from left to right; the comma fold guarantees that order, and
// with it the order of the fields in the form. The first list is taken by value so that it can
// grow without touching the caller's.
template <class... Lists>
std::vector<FormField> joined(std::vector<FormField> first, const Lists&... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

// The order of a form's fields matters: command_arguments emits positional words in this order,
// and form_html draws the controls in it. An option's or flag's name is also its spelling after
// "--", so renaming a field changes the command line as well as the query. A text field with
// choices is drawn as a drop-down list. Command names must differ, since form_of stops at the
// first match.
std::vector<CommandForm> make_forms() {
    std::vector<CommandForm> forms;
    forms.push_back({"holydays", "Holy Days",
                     "The Holy Days of each year, with the Sabbath and Jubilee years, as VESPRA reports them.",
                     year_fields(), true, false, false, true});
    forms.push_back({"months", "Month starts",
                     "The first days of the fourteen months from the spring of each year, as VESPRA lists them "
                     "(a negative year counted before the common era).",
                     year_fields(), true, false, false, true});
    // Four ways to name one day: the Gregorian date goes as a positional word, the others as
    // options. Today's date is filled in when none of the four is given.
    forms.push_back({"convert", "Convert a date",
                     "One date in every form, as DORANT gives it: day number, Gregorian, Julian and Creation date.",
                     {{"date", FieldKind::positional, "Gregorian date", "1995-04-15", {}},
                      {"jd", FieldKind::option, "or Julian Day Number", "2449823", {}},
                      {"julian", FieldKind::option, "or Julian date", "0031-04-25", {}},
                      {"creation", FieldKind::option, "or Creation date", "1/1/6001 (day/month/year)", {}}}});
    forms.push_back({"phases", "Moon phases",
                     "The moon's phases of each year on a zone clock, as LUMBRA gives them.",
                     joined(year_fields(), std::vector<FormField>{{"zone", FieldKind::option, "Zone clock",
                                                                  "+02:00 or Europe/Paris", {}}}),
                     true, false, false, true});
    forms.push_back({"easter", "Easter", "Good Friday and Easter Sunday of each year, as QUINTEL gives them.",
                     year_fields(), true, false, false, true});
    // The kind is joined in front of the years because it has to be the first positional word, as
    // in "creation 2026 2076".
    forms.push_back({"search", "Search years",
                     "The years in which Abib 1 could fall on a Sunday (creation) or the Passover on a Sabbath "
                     "(jordan), as MIRETH searches them.",
                     joined(std::vector<FormField>{{"kind", FieldKind::positional, "Search", "",
                                                    {"creation", "jordan"}}},
                            year_fields()),
                     true});
    forms.push_back({"crescent", "The new crescent",
                     "The evenings after a month's new moon (or the new moon nearest a date) seen from a place, "
                     "as WYSTER shows them, with the modern criteria.",
                     joined(month_fields(), place_fields(),
                            std::vector<FormField>{{"evenings", FieldKind::option, "Evenings listed", "1 to 30", {}}},
                            air_fields()),
                     false, true, true});
    // The mark is a repeated field: it may occur several times in a request, up to kMostMarks, and
    // becomes one --mark option for each value.
    forms.push_back({"map", "Crescent map",
                     "Where on earth the crescent is seen on the evening of a date.",
                     joined(std::vector<FormField>{
                                {"date", FieldKind::positional, "Date", "2024-04-09", {}},
                                {"criterion", FieldKind::option, "Zones of", "", {"yallop", "odeh", "suite", "probability"}},
                                {"step", FieldKind::option, "Grid step (degrees)", "1", {}},
                                {"mark", FieldKind::repeated, "Mark a place", "London or 51.5,-0.13,London", {}}},
                            air_fields())});
    forms.push_back({"riseset", "Rise and set",
                     "Sunrise, sunset, moonrise and moonset for every day of a month at a place, as NURVAL gives "
                     "them.",
                     joined(month_fields(), place_fields()), false, true, true, true});
    forms.push_back({"hebrew", "Hebrew calendar",
                     "The feasts of the fixed Hebrew calendar of each year, as ZETHRO gives them; with the "
                     "crescent calendar's beside them.",
                     joined(year_fields(), std::vector<FormField>{{"compare", FieldKind::flag,
                                                                  "beside the crescent calendar", "", {}}}),
                     true, false, false, true});
    forms.push_back({"flood", "The Flood",
                     "The days of the Great Flood in the crescent calendar, as BRENNIK gives them.",
                     {{"chronology", FieldKind::option, "Chronology", "", {"hebrew", "septuagint", "samaritan"}},
                      {"year-after-creation", FieldKind::option, "or year after Creation", "1656", {}},
                      {"year", FieldKind::option, "or civil year", "-2348", {}}}});
    forms.push_back({"calibrate", "Radiocarbon calibration",
                     "Radiocarbon ages calibrated on IntCal20, as OSKEL gives them.",
                     {{"ages", FieldKind::ages, "Ages and errors (BP)", "2450 25, 2470 30", {}},
                      {"combine", FieldKind::flag, "of one sample: test and combine", "", {}},
                      {"sample", FieldKind::option, "Sample name", "", {}}}});
    forms.push_back({"places", "Places",
                     "The towns of the gazetteer that a name gives, to pick one for a place field.",
                     {{"query", FieldKind::positional, "Name", "Paris, york, Mecca", {}}}});
    forms.push_back({"calendar", "Year page", "The civil year at a glance, to print on two sheets.",
                     {{"year", FieldKind::positional, "Year", "2026", {}},
                      {"paper", FieldKind::option, "Paper", "", {"a4", "letter"}}}});
    return forms;
}

// Decides whether a flag's value means yes. A ticked box sends "on" and an unticked one sends
// nothing, while a hand-written query may say "0" or "off". The comparison is exact, so "No" with
// a capital counts as set.
bool field_set(const std::string& value) {
    return !value.empty() && value != "0" && value != "off" && value != "no" && value != "false";
}

// "2450 25, 2470±30" as AGE ERROR ...
std::vector<std::string> age_words(const std::string& text) {
    // First every separator becomes a blank, then the text is cut at runs of blanks, so ", "
    // between two pairs yields no empty word. "2450±25; 2470+/-30" gives 2450, 25, 2470, 30.
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The sign is two bytes in UTF-8. The extra step here, and the two for "+/-", pass over
        // the rest of the sign, which would otherwise be copied into the next word.
        if (text.compare(i, 2, "\xC2\xB1") == 0) {  // ±
            spaced += ' ';
            ++i;
        } else if (text.compare(i, 3, "+/-") == 0) {
            spaced += ' ';
            i += 2;
        } else {
            spaced += text[i] == ',' || text[i] == ';' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t'
                          ? ' '
                          : text[i];
        }
    }
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < spaced.size()) {
        const std::size_t start = spaced.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        // The last word has no blank after it; find then returns npos, the largest value, and min
        // brings it back to the end of the text.
        const std::size_t end = std::min(spaced.find(' ', start), spaced.size());
        words.push_back(spaced.substr(start, end - start));
        at = end;
    }
    return words;
}

// Accepts an optional sign and at least one digit. The limit of 13 characters keeps std::stoll,
// and the difference of two such numbers, well inside a long long. A lone "-" fails because a sign
// is skipped only when something follows it, and an empty text fails too.
bool whole_text(const std::string& text) {
    const std::size_t digits = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > digits && text.size() <= 13 && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

}  // namespace

// Built at the first call; the language makes that initialisation happen once even when several
// threads arrive together. The vector is constant afterwards, so pointers from form_of stay valid
// while the program runs.
const std::vector<CommandForm>& command_forms() {
    static const std::vector<CommandForm> forms = make_forms();
    return forms;
}

// Gives a null pointer for a command without a form, so the caller has to test the result.
const CommandForm* form_of(std::string_view command) {
    for (const CommandForm& form : command_forms())
        if (form.command == command) return &form;
    return nullptr;
}

// Takes the first non-empty value of that name. An absent field and an empty one both give "", so
// callers cannot tell them apart.
std::string field_value(const Fields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name && !value.empty()) return value;
    return "";
}

// Copies the given fields without the empty ones and appends what the form needs to give an answer
// at once. Defaults go at the end, which does no harm because command_arguments reorders the
// fields by the form.
Fields with_defaults(const CommandForm& form, const Fields& given, const CivilDay& today, bool feed) {
    Fields fields;
    // A browser submits blank text inputs as empty values. Dropping them lets a blank field take
    // its default and keeps it from counting as a second mention of its name.
    for (const auto& field : given)
        if (!field.second.empty()) fields.push_back(field);
    const auto has = [&fields](std::string_view name) { return !field_value(fields, name).empty(); };
    if (form.years) {
        // For the yearly forms "year" is another name for "first", so year=2030 becomes
        // first=2030. When both are given "year" stays, and command_arguments rejects it if the
        // form has no such field.
        if (!has("first") && has("year")) {
            // The value is copied before the erase, which removes the entry it came from.
            const std::string year = field_value(fields, "year");
            std::erase_if(fields, [](const auto& field) { return field.first == "year"; });
            fields.emplace_back("first", year);
        }
        // With neither year given in 2026, a feed covers 2026 to 2028, a search page 2026 to 2076,
        // and the other forms 2026 alone.
        if (!has("first")) {
            fields.emplace_back("first", std::to_string(today.year));
            if (feed || form.command == "search") fields.emplace_back("last", std::to_string(today.year + (feed ? 2 : 50)));
        }
        if (form.command == "search" && !has("kind")) fields.emplace_back("kind", "creation");
    }
    // A partly filled group is left as it is: adding today's month to a year the user chose would
    // answer a question nobody asked.
    if (form.month && !has("date") && !has("year") && !has("month")) {
        fields.emplace_back("year", std::to_string(today.year));
        fields.emplace_back("month", std::to_string(today.month));
    }
    // Any one of the three fields blocks the default, so that a town is not added beside
    // coordinates.
    if (form.command == "riseset" && !has("place") && !has("lat") && !has("lon")) fields.emplace_back("place", "Jerusalem");
    if ((form.command == "map" || form.command == "convert") && !has("date") &&
        !(form.command == "convert" && (has("jd") || has("julian") || has("creation"))))
        fields.emplace_back("date", iso_date(today));
    if (form.command == "calendar" && !has("year")) fields.emplace_back("year", std::to_string(today.year));
    return fields;
}

// Checks the names, sorts the values into options and positional words, then limits the number of
// years. The defaults come first, so they pass through the same checks as the fields that were
// given.
Arguments command_arguments(const CommandForm& form, const Fields& given, const CivilDay& today, bool feed) {
    const Fields fields = with_defaults(form, given, today, feed);
    Arguments result;
    std::vector<std::string> options;
    std::vector<std::string> positionals;
    // Each field named once, unless it may be repeated.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].first;
        const auto form_field = std::find_if(form.fields.begin(), form.fields.end(),
                                       [&name](const FormField& field) { return field.name == name; });
        // The message lists the fields to choose from, for example: 'foo' is no field of easter:
        // its fields are first, last.
        if (form_field == form.fields.end()) {
            std::string known;
            for (const FormField& field : form.fields) known += (known.empty() ? "" : ", ") + std::string(field.name);
            result.problem = "'" + name + "' is no field of " + std::string(form.command) + ": its fields are " + known;
            return result;
        }
        // Looks back at the earlier fields only, so the second mention is the one reported. For a
        // repeated field the condition fails at once and the loop does not run.
        for (std::size_t j = 0; j < i && form_field->kind != FieldKind::repeated; ++j) {
            if (fields[j].first != name) continue;
            result.problem = "'" + name + "' is given twice";
            return result;
        }
    }
    // Walks the form's fields, not the request's, so the query's order is irrelevant:
    // last=2028&first=2026 still yields 2026 2028. By now a field that is not repeated has at most
    // one value, which is why values[0] is enough.
    for (const FormField& field : form.fields) {
        std::vector<std::string> values;
        for (const auto& [name, value] : fields)
            if (name == field.name) values.push_back(value);
        if (values.empty()) continue;
        switch (field.kind) {
            case FieldKind::positional: positionals.push_back(values[0]); break;
            // Name and value make one word, so a negative value stays attached to its option, as
            // in --lat=-31.78.
            case FieldKind::option: options.push_back("--" + std::string(field.name) + "=" + values[0]); break;
            case FieldKind::flag:
                if (field_set(values[0])) options.push_back("--" + std::string(field.name));
                break;
            case FieldKind::repeated:
                if (values.size() > kMostMarks) {
                    result.problem = "at most " + std::to_string(kMostMarks) + " of '" + std::string(field.name) + "'";
                    return result;
                }
                for (const std::string& value : values) options.push_back("--" + std::string(field.name) + "=" + value);
                break;
            case FieldKind::ages: {
                const std::vector<std::string> words = age_words(values[0]);
                // An age and its error are two words, hence twice the number of ages.
                if (words.size() > 2 * kMostAges) {
                    result.problem = "at most " + std::to_string(kMostAges) + " ages a request";
                    return result;
                }
                positionals.insert(positionals.end(), words.begin(), words.end());
                break;
            }
        }
    }
    if (form.years) {
        const std::string first = field_value(fields, "first");
        const std::string last = field_value(fields, "last");
        // Both ends count, so 2026 to 2028 are 3 years. whole_text is tested first because
        // std::stoll throws on text that is no number; with a year missing or not whole, nothing
        // is counted here and the text goes on to the command as given.
        if (whole_text(first) && whole_text(last) && std::stoll(last) - std::stoll(first) + 1 > kMostYearsPerRequest) {
            result.problem = "at most " + std::to_string(kMostYearsPerRequest) + " years a request: from " + first +
                             " to " + last + " are " + std::to_string(std::stoll(last) - std::stoll(first) + 1);
            return result;
        }
    }
    // The options have to stand before the "--", since after it they would be read as plain words.
    // The year -3 for holydays becomes: holydays, --, -3.
    result.arguments.push_back(std::string(form.command));
    result.arguments.insert(result.arguments.end(), options.begin(), options.end());
    // After "--" nothing is read as an option, whatever it begins with.
    result.arguments.push_back("--");
    result.arguments.insert(result.arguments.end(), positionals.begin(), positionals.end());
    return result;
}

// Draws one labelled control per field, filled with the value from the given fields. The form uses
// GET, so the answers end up in the query of the address. Names and ids come from the table of
// forms; labels, examples and values pass through escaped.
std::string form_html(const CommandForm& form, const Fields& fields, std::string_view action) {
    std::string out = "<form method=\"get\" action=\"" + escaped(action) + "\" class=\"ask\">\n";
    for (const FormField& field : form.fields) {
        // Under any other action the map's date is part of the address, and a date input would
        // name it a second time.
        if (form.command == "map" && field.name == "date" && action != "/map") continue;  // in the path
        const std::string name(field.name);
        const std::string id = "field-" + name;
        const std::string value = field_value(fields, field.name);
        out += "<label for=\"" + id + "\">" + escaped(field.label) + "</label>";
        if (field.kind == FieldKind::flag) {
            // The value "on" is one that field_set accepts, so a ticked box comes back ticked when
            // the form is drawn again.
            out += "<input type=\"checkbox\" id=\"" + id + "\" name=\"" + name + "\" value=\"on\"" +
                   (field_set(value) ? " checked" : "") + ">\n";
        } else if (!field.choices.empty()) {
            out += "<select id=\"" + id + "\" name=\"" + name + "\">";
            // An option without a value attribute submits its text, so the choices must be spelled
            // as the command expects them. When no choice matches the value, a browser preselects
            // the first one and submits it.
            for (const std::string_view choice : field.choices)
                out += "<option" + std::string(value == choice ? " selected" : "") + ">" + escaped(choice) + "</option>";
            out += "</select>\n";
        } else if (field.kind == FieldKind::ages) {
            out += "<textarea id=\"" + id + "\" name=\"" + name + "\" rows=\"3\" placeholder=\"" +
                   escaped(field.example) + "\">" + escaped(value) + "</textarea>\n";
        } else {
            out += "<input type=\"text\" id=\"" + id + "\" name=\"" + name + "\" value=\"" + escaped(value) +
                   "\" placeholder=\"" + escaped(field.example) + "\">\n";
        }
    }
    out += "<button type=\"submit\">Show</button>\n</form>\n";
    return out;
}

}  // namespace vorella::web
