/*
 * Turns one HTTP request into a complete reply value: answer() chooses a handler by path and the
 * handler fills in a Reply. Command pages and the raw bytes of /api, /csv and /feeds take the same
 * route: the query fields become command-line arguments, run_in_memory executes them, and its exit
 * status is translated to an HTTP status. Pages wrap the result in HTML with the form, warnings
 * and links, while the byte replies pass the output on unchanged. Nothing is remembered between
 * requests, but the current date supplies default years and the feeds' timestamps.
 */
#include "site.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "cli.h"
#include "forms.h"
#include "markup/markup.h"
#include "named_places.h"
#include "pages.h"
#include "query.h"

namespace vorella::web {

namespace {

using markup::escaped;

// How often a calendar app is asked to fetch a feed again.
constexpr std::string_view kFeedRefresh = "PT12H";
// Namesakes listed to choose from.
constexpr std::size_t kMostChoices = 30;

// The body is taken as finished markup, so any text from the request has to be escaped before it
// gets here.
Reply html_reply(int status, std::string_view title, const std::string& body) {
    Reply reply;
    reply.status = status;
    reply.body = page(title, body);
    return reply;
}

// The message goes through the JSON library, so a quote or backslash in it, perhaps from a command
// name in the path, still gives valid JSON.
Reply json_error(int status, const std::string& message) {
    Reply reply;
    reply.status = status;
    reply.content_type = "application/json";
    reply.body = nlohmann::json{{"error", message}}.dump() + "\n";
    return reply;
}

Reply not_found(const std::string& path) {
    return html_reply(404, "Not found",
                      "<p class=\"error\">There is no page " + escaped(path) +
                          " here. The pages are listed above; <a href=\"/\">today</a> is the first.</p>\n");
}

// Exit status 2 becomes 400, and every other failure, such as 1, becomes 422.
int http_status(int exit_status) { return exit_status == 0 ? 200 : exit_status == 2 ? 400 : 422; }

// A feed's ETag: FNV-1a of its bytes, the same for the same bytes.
std::string entity_tag(const std::string& body) {
    std::uint64_t hash = 1469598103934665603ull;
    // Reading the bytes as unsigned char keeps values above 127 from being sign-extended into the
    // upper bits before the xor. The product wraps modulo 2^64, which is well defined for unsigned
    // integers.
    for (const unsigned char c : body) hash = (hash ^ c) * 1099511628211ull;
    char text[24];
    // The double quotes belong to the tag, as HTTP writes it, and tag_matches compares with them
    // included. With 16 digits and the terminator the text takes 19 of the 24 bytes.
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

// Splits the header at commas, trims spaces and compares each item with the quoted tag. For the
// header W/"a", "b" and the tag "b", the first item is reduced to "a" and fails, and the second
// matches. An empty header never enters the loop and matches nothing. Splitting at commas suits
// our own tags, which hold only hex digits between the quotes.
bool tag_matches(const std::string& if_none_match, const std::string& tag) {
    std::size_t at = 0;
    while (at < if_none_match.size()) {
        std::size_t end = if_none_match.find(',', at);
        if (end == std::string::npos) end = if_none_match.size();
        std::string one = if_none_match.substr(at, end - at);
        // Must advance before the continue below, or a blank item would be read forever. After the
        // last item this goes one past the end and stops the loop.
        at = end + 1;
        const std::size_t start = one.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        one = one.substr(start, one.find_last_not_of(' ') - start + 1);
        // A weak validator counts as equal to the strong one, the comparison HTTP prescribes for
        // If-None-Match.
        if (one.rfind("W/", 0) == 0) one = one.substr(2);
        if (one == "*" || one == tag) return true;
    }
    return false;
}

// The moment a feed's text was made: the start of this UTC year, when the
// default years move on. As DTSTAMP and Last-Modified.
std::time_t feed_moment(const CivilDay& today) {
    std::tm start{};
    // tm_year counts from 1900 and tm_mon from 0, so 2026 is stored as 126 and January as 0.
    start.tm_year = static_cast<int>(today.year) - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    // timegm reads the fields as UTC; mktime would shift the moment by the server's own time zone.
    return timegm(&start);
}

// gmtime_r fills a local buffer, so simultaneous requests do not share one. The longest format
// used here gives 29 characters, well inside the 64. The day and month names come from the current
// C locale, and an HTTP date needs the English ones.
std::string formatted_time(std::time_t moment, const char* format) {
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char text[64];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

// The links to an answer's other forms: iCalendar (a feed, and webcal://
// for a calendar app to subscribe to), CSV and JSON.
std::string format_links(const CommandForm& form, const Fields& fields, const std::string& host) {
    const std::string query = query_text(fields);
    // The question mark is added only when there are fields, and the tail is escaped where it
    // enters an href because its ampersands are markup there.
    const std::string tail = query.empty() ? "" : "?" + query;
    const std::string command(form.command);
    std::string out = "<p class=\"forms\">This answer as ";
    // The same flag makes answer() refuse a feed with 404, so a page links only to feeds that
    // exist.
    if (form.ics) {
        out += "<a href=\"/feeds/" + command + ".ics" + escaped(tail) + "\">iCalendar</a>";
        // A webcal link must be absolute, so it is left out when the request named no host.
        if (!host.empty())
            out += "<a href=\"webcal://" + escaped(host) + "/feeds/" + command + ".ics" + escaped(tail) +
                   "\">subscribe (webcal)</a>";
    }
    out += "<a href=\"/csv/" + command + escaped(tail) + "\">CSV</a>";
    out += "<a href=\"/api/" + command + escaped(tail) + "\">JSON</a></p>\n";
    return out;
}

// The link that chooses a place: the page again with the place's name.
std::string choice_link(const Fields& fields, const std::string& path, const std::string& place, const std::string& text) {
    // The old place and coordinates are dropped so that they cannot compete with the choice. From
    // place=Paris and first=2026 the link carries first=2026 and the chosen label as place.
    Fields chosen;
    for (const auto& field : fields)
        if (field.first != "place" && field.first != "lat" && field.first != "lon") chosen.push_back(field);
    chosen.emplace_back("place", place);
    // The list item is left open: the caller appends the zone and coordinates and closes it.
    return "<li><a href=\"" + escaped(path + "?" + query_text(chosen)) + "\">" + escaped(text) + "</a>";
}

std::string coordinates(double latitude, double longitude) {
    char text[64];
    // Four decimals of a degree are about 11 metres of latitude.
    std::snprintf(text, sizeof text, "%.4f, %.4f", latitude, longitude);
    return text;
}

// A place name that names no place, or several (namesakes of the
// gazetteer): the list to choose one from. Nothing when the name names
// one place, or is already one of the list's ("Paris, TX, US").
std::optional<std::string> place_question(const std::string& name, const Fields& fields, const std::string& path) {
    const PlaceLookup lookup = find_named_place(name);
    // A comma marks a name that is already specific. "Paris" with namesakes gets the list, while
    // "Paris, TX, US" passes, so following a choice link does not ask the same question again.
    if (lookup.place && (lookup.place->namesakes == 0 || name.find(',') != std::string::npos)) return std::nullopt;
    std::string out;
    if (lookup.place) {
        // Not a count: the list also holds places that know the name as
        // one of their other names (Medina, Ohio, is also called Mecca).
        out = "<p class=\"error\">'" + escaped(name) + "' may be any of these places. Choose one:</p>\n"
              "<ul class=\"choices\">";
        std::size_t listed = 0;
        for (const GazetteerPlace& place : gazetteer_places(name)) {
            // Counting before the test lists exactly 30 places and stops at the 31st.
            if (++listed > kMostChoices) break;
            const std::string label = place_label(place);
            out += choice_link(fields, path, label, label) + " (" + escaped(place.zone) + ", " +
                   coordinates(place.latitude_degrees, place.longitude_degrees) + ", population " +
                   std::to_string(place.population) + ")</li>";
        }
        return out + "</ul>\n";
    }
    out = "<p class=\"error\">'" + escaped(name) + "' is no place of the gazetteer. ";
    // Returns before the list is opened, so no empty list is written.
    if (lookup.closest.empty()) return out + "Type another name, or the latitude and longitude.</p>\n";
    out += "Choose one of the closest names:</p>\n<ul class=\"choices\">";
    for (const NamedPlace& place : lookup.closest) {
        const std::string label = named_place_label(place);
        out += choice_link(fields, path, label, label) + " (" + escaped(place.zone) + ", " +
               coordinates(place.latitude_degrees, place.longitude_degrees) + ")</li>";
    }
    return out + "</ul>\n";
}

Reply command_page(const CommandForm& form, const Fields& given, const std::string& path, const std::string& host,
                   unsigned map_jobs) {
    const CivilDay today = today_civil();
    // Two sets of fields are kept apart: these, with defaults filled in, are for the form and the
    // links, while the place question and the arguments use what was given. The last argument
    // tells whether the request is for a feed, as in command_bytes.
    const Fields fields = with_defaults(form, given, today, false);
    // The form comes first in the body, so every error below is shown under it with the values
    // still filled in.
    std::string body = "<p>" + escaped(form.intro) + "</p>\n" + form_html(form, fields, "/" + std::string(form.command));
    // A form with nothing to compute until it is filled in.
    if ((form.command == "calibrate" && field_value(fields, "ages").empty()) ||
        (form.command == "places" && field_value(fields, "query").empty()))
        return html_reply(200, form.title, body);

    // The place is settled before the command runs, so an ambiguous name brings a list to choose
    // from instead of an answer for one of the namesakes.
    if (form.place) {
        const std::string name = field_value(fields, "place");
        if (!name.empty())
            if (const std::optional<std::string> question = place_question(name, given, path))
                return html_reply(400, form.title, body + *question);
    }
    const Arguments arguments = command_arguments(form, given, today, false);
    if (!arguments.problem.empty())
        return html_reply(400, form.title, body + "<p class=\"error\">" + escaped(arguments.problem) + "</p>\n");
    MemoryRunOptions options;
    options.format = Format::html;
    // Only the map is computed with several jobs; other commands run with one.
    options.jobs = form.command == "map" ? map_jobs : 1;
    const MemoryRun run = run_in_memory(arguments.arguments, options);
    if (run.status != 0)
        return html_reply(http_status(run.status), form.title, body + "<p class=\"error\">" + escaped(run.message) + "</p>\n");
    for (const std::string& warning : run.warnings) body += "<p class=\"warning\">" + escaped(warning) + "</p>\n";
    // Built from the fields with defaults, so the links spell out the values the form shows.
    body += format_links(form, fields, host);
    // The output is inserted as it is because the HTML format already yields markup; messages and
    // warnings are plain text and are escaped.
    body += "<div class=\"scroll answer\">\n" + run.output + "</div>\n";
    return html_reply(200, form.title, body);
}

// /api, /csv and /feeds: the command's own bytes in a format.
Reply command_bytes(const CommandForm& form, const Fields& given, Format format, const Request& request,
                    unsigned map_jobs) {
    const bool feed = format == Format::ics;
    const CivilDay today = today_civil();
    // Errors keep to the kind of client: JSON for /api, plain text for CSV and feeds, where no
    // HTML escaping is wanted.
    const auto failure = [format](int status, const std::string& message) {
        if (format == Format::json) return json_error(status, message);
        Reply reply;
        reply.status = status;
        reply.content_type = "text/plain; charset=utf-8";
        reply.body = message + "\n";
        return reply;
    };
    const Arguments arguments = command_arguments(form, given, today, feed);
    if (!arguments.problem.empty()) return failure(400, arguments.problem);
    std::vector<std::string> line = arguments.arguments;
    const char* format_name = format == Format::json ? "--format=json" : format == Format::csv ? "--format=csv" : "--format=ics";
    // The first element is the command's name, so the vector must not be empty. Inserting at
    // position 1 puts the format straight after the name and ahead of all other arguments.
    line.insert(line.begin() + 1, format_name);
    MemoryRunOptions options;
    options.jobs = form.command == "map" ? map_jobs : 1;
    // One fixed moment serves both the calendar's timestamps and Last-Modified; in 2026 it gives
    // 20260101T000000Z. With the current time instead, the bytes and so the ETag would change
    // between requests and no client would ever get a 304.
    const std::time_t moment = feed_moment(today);
    if (feed) {
        options.ics_timestamp = formatted_time(moment, "%Y%m%dT%H%M%SZ");
        options.ics_refresh_interval = std::string(kFeedRefresh);
    }
    MemoryRun run = run_in_memory(line, options);
    if (run.status != 0) return failure(http_status(run.status), run.message);
    Reply reply;
    reply.body = std::move(run.output);
    reply.content_type = format == Format::json ? "application/json"
                         : format == Format::csv ? "text/csv; charset=utf-8"
                                                 : "text/calendar; charset=utf-8";
    if (feed) {
        // The tag is taken from the full body, so this must come before the body is cleared for a
        // 304.
        const std::string tag = entity_tag(reply.body);
        reply.headers.emplace_back("ETag", tag);
        reply.headers.emplace_back("Last-Modified", formatted_time(moment, "%a, %d %b %Y %H:%M:%S GMT"));
        // no-cache lets a client keep its copy but makes it ask again before using it, which is
        // when the ETag is compared.
        reply.headers.emplace_back("Cache-Control", "no-cache");
        if (tag_matches(request.if_none_match, tag)) {
            reply.status = 304;
            reply.body.clear();
        }
    }
    return reply;
}

Reply year_page_reply(const std::string& year, const Fields& fields) {
    // Unknown fields are refused, not ignored, so a misspelt name is reported to the reader.
    for (const auto& field : fields)
        if (field.first != "paper")
            return html_reply(400, "Year page", "<p class=\"error\">'" + escaped(field.first) +
                                                    "' is no field of the year's page: its field is paper</p>\n");
    std::vector<std::string> line = {"calendar"};
    if (const std::string paper = field_value(fields, "paper"); !paper.empty()) line.push_back("--paper=" + paper);
    // The double dash ends the options, so a year text that begins with a dash is not taken for
    // one.
    line.insert(line.end(), {"--", year});
    const MemoryRun run = run_in_memory(line, {});
    if (run.status != 0) {
        // The dereference relies on the form table having an entry for calendar.
        const CommandForm& form = *form_of("calendar");
        Fields shown = fields;
        // The year came in the path, so it is added as a field for the form to show what was
        // typed.
        shown.emplace_back("year", year);
        return html_reply(http_status(run.status), "Year page",
                          form_html(form, shown, "/year") + "<p class=\"error\">" + escaped(run.message) + "</p>\n");
    }
    Reply reply;
    reply.body = run.output;
    // The site's links above the page, left out when it is printed.
    const std::size_t body = reply.body.find("<body>\n");
    // The 7 is the length of the searched text, the body tag with its newline, so the links land
    // just inside the body. The search needs that exact text, which html_page writes; if it were
    // changed there, the page would still be sent but without the links.
    if (body != std::string::npos)
        reply.body.insert(body + 7, "<style>" + std::string(site_style()) + "</style>\n" + site_links() +
                                        "<p class=\"forms\"><a href=\"/holydays?first=" + escaped(year) +
                                        "\">This year's Holy Days</a> <a href=\"/feeds/holydays.ics?first=" +
                                        escaped(year) + "\">as iCalendar</a> <a href=\"/csv/holydays?first=" +
                                        escaped(year) + "\">CSV</a> <a href=\"/api/holydays?first=" + escaped(year) +
                                        "\">JSON</a></p>\n");
    return reply;
}

// 303 has the client fetch the new address with GET. Callers must percent-encode the location
// themselves; escaping here serves only the link in the body.
Reply redirect(const std::string& location) {
    Reply reply;
    reply.status = 303;
    reply.headers.emplace_back("Location", location);
    reply.body = page("Moved", "<p><a href=\"" + escaped(location) + "\">" + escaped(location) + "</a></p>\n");
    return reply;
}

bool ends_with(const std::string& text, std::string_view ending) {
    // The length is tested first because the unsigned subtraction would wrap round for a text
    // shorter than the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& security_headers() {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; form-action 'self'; "
         "base-uri 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
    };
    return headers;
}

// The order of the tests matters: exact paths and the /year/ and /map/ prefixes come before the
// general command lookup at the end. HEAD is handled exactly like GET here, body included.
Reply answer(const Request& request, unsigned map_jobs) {
    if (request.method != "GET" && request.method != "HEAD") {
        Reply reply = html_reply(405, "Method not allowed",
                                 "<p class=\"error\">This server answers GET and HEAD only.</p>\n");
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return reply;
    }
    const std::optional<Target> target = parse_target(request.target);
    if (!target)
        return html_reply(400, "Bad request", "<p class=\"error\">The address is not a path with a query of "
                                              "percent-encoded fields.</p>\n");
    const std::string& path = target->path;
    const Fields& fields = target->fields;

    if (path == "/") {
        std::string problem;
        const CivilDay today = today_civil();
        for (const auto& field : fields)
            if (field.first != "place" && field.first != "lat" && field.first != "lon")
                return html_reply(400, "Today", "<p class=\"error\">'" + escaped(field.first) +
                                                    "' is no field of this page: its fields are place, lat, lon</p>\n");
        if (const std::string place = field_value(fields, "place"); !place.empty())
            if (const std::optional<std::string> question = place_question(place, fields, "/"))
                return html_reply(400, "Today", *question);
        // The body is used only if problem is still empty after the call.
        const std::string body = today_body(today, fields, map_jobs, problem);
        if (!problem.empty()) return html_reply(400, "Today", "<p class=\"error\">" + escaped(problem) + "</p>\n");
        return html_reply(200, "Today in the crescent calendar", body);
    }
    if (path == "/year" || path == "/calendar") {
        // The form's year goes into the path; the other fields stay, to be read there.
        const std::string year = field_value(fields, "year");
        Fields rest;
        for (const auto& field : fields)
            if (field.first != "year") rest.push_back(field);
        const std::string query = query_text(rest);
        // For example, /year?year=2026&paper=a4 goes to /year/2026?paper=a4; with no year, the
        // current one is used.
        return redirect("/year/" + percent_encoded(year.empty() ? std::to_string(today_civil().year) : year) +
                        (query.empty() ? "" : "?" + query));
    }
    if (path.rfind("/year/", 0) == 0) return year_page_reply(path.substr(6), fields);
    // An empty date is not redirected but falls through to the command page, which shows the map's
    // form.
    if (path == "/map" && !field_value(fields, "date").empty()) {
        Fields rest;
        for (const auto& field : fields)
            if (field.first != "date") rest.push_back(field);
        const std::string query = query_text(rest);
        return redirect("/map/" + percent_encoded(field_value(fields, "date")) + (query.empty() ? "" : "?" + query));
    }
    if (path.rfind("/map/", 0) == 0) {
        Fields with_date = fields;
        // The date in the path becomes an ordinary field. Since the page's path is given as /map,
        // a place chosen from its list returns to /map with a date field, and the redirect above
        // turns that into /map/DATE again.
        with_date.emplace_back("date", path.substr(5));
        return command_page(*form_of("map"), with_date, "/map", request.host, map_jobs);
    }
    // The first pair spells out its type so that the compiler can deduce the list's element type
    // for the others.
    for (const auto& [prefix, format] : {std::pair<std::string_view, Format>{"/api/", Format::json},
                                         {"/csv/", Format::csv}, {"/feeds/", Format::ics}}) {
        if (path.rfind(prefix, 0) != 0) continue;
        std::string name = path.substr(prefix.size());
        if (format == Format::ics) {
            if (!ends_with(name, ".ics")) return not_found(path);
            // Removes the ending just checked, so "holydays.ics" becomes "holydays".
            name.resize(name.size() - 4);
        }
        const CommandForm* form = form_of(name);
        if (!form) {
            if (format == Format::json) return json_error(404, "no command '" + name + "': the commands are holydays, "
                                                               "months, convert, phases, easter, search, crescent, "
                                                               "map, riseset, hebrew, flood, calibrate, places");
            return not_found(path);
        }
        if (format == Format::ics && !form->ics) return not_found(path);
        return command_bytes(*form, fields, format, request, map_jobs);
    }
    // The length test keeps substr(1) from throwing on an empty path.
    if (path.size() > 1) {
        const CommandForm* form = form_of(path.substr(1));
        // The calendar command is left out because its page lives under /year/, where /calendar
        // was redirected above.
        if (form && form->command != "calendar") return command_page(*form, fields, path, request.host, map_jobs);
    }
    return not_found(path);
}

}  // namespace vorella::web
