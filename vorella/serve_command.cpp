// vorella serve [--bind ADDRESS] [--port N] [--threads N]: the pages, feeds
// and API of web/, until SIGINT or SIGTERM.
#include "serve_command.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

#include "http_server.h"
#include "ordered_pipeline.h"

namespace vorella {

namespace {

constexpr unsigned kMostThreads = 256;

// Indexing line.options creates the three entries, so that the at() calls in run and whole_option
// find them even when an option was not given; its text is then empty. CLI11 writes through
// references to these entries when it parses, so they must stay in place until then. The values
// are kept as text and checked later by whole_option.
void add_options(CLI::App& command, CommandLine& line) {
    command.add_option("--bind", line.options["bind"], "the address listened on (default 127.0.0.1, this machine only)")
        ->type_name("ADDRESS");
    command.add_option("--port", line.options["port"], "the TCP port (default 8080; 0 for any free port)")->type_name("N");
    command.add_option("--threads", line.options["threads"], "workers computing replies (default: every core)")
        ->type_name("N");
}

// Empty text means the option was not given, and the fallback is returned without a range check.
// Otherwise only digits pass, which shuts out signs, blanks and decimals, and at most five of
// them, so stoul cannot overflow. The range is tested last: 99999 as a port has five digits but is
// above 65535 and is refused with the same message. Leading zeros count towards the length, so
// 00080 is read as 80 and 000080 is refused.
unsigned whole_option(const CommandLine& line, const std::string& name, unsigned low, unsigned high, unsigned fallback) {
    const std::string& text = line.options.at(name);
    if (text.empty()) return fallback;
    const std::string what = "--" + name + " '" + text + "' is not a whole number from " + std::to_string(low) +
                             " to " + std::to_string(high);
    if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) throw UsageError{what};
    const unsigned long value = std::stoul(text);
    if (value < low || value > high) throw UsageError{what};
    return static_cast<unsigned>(value);
}

int run(const CommandLine& line) {
    if (!line.positionals.empty()) throw UsageError{"unexpected argument '" + line.positionals[0] + "'"};
    web::ServerOptions options;
    if (!line.options.at("bind").empty()) options.bind = line.options.at("bind");
    // The upper limit of 65535 is what makes the cast to unsigned short lossless.
    options.port = static_cast<unsigned short>(whole_option(line, "port", 0, 65535, 8080));
    options.threads = whole_option(line, "threads", 1, kMostThreads, pipeline_thread_count());
    // A client that goes away while its reply is written is no reason to end.
    std::signal(SIGPIPE, SIG_IGN);
    std::string failure;
    // The call returns when the server has ended or could not run. The callback holds options by
    // reference, which is sound because options outlives the call.
    const int status = web::serve(
        options,
        [&](const std::string& address) {
            const bool local = options.bind == "127.0.0.1" || options.bind == "::1";
            std::printf("vorella serve: listening on %s with %u workers%s; SIGINT or SIGTERM ends it\n",
                        address.c_str(), options.threads,
                        local ? " (this machine only)" : " (reachable from other machines: --bind was given)");
            // Output to a pipe or file is held in a buffer, so without the flush a program waiting
            // for this line might not see it while the server runs.
            std::fflush(stdout);
        },
        failure);
    // A status other than 0 is turned into OutputFailure with the text serve left in failure, so
    // the closing line below is printed only after an orderly end.
    if (status != 0) throw OutputFailure{failure};
    std::printf("vorella serve: stopped\n");
    return 0;
}

}  // namespace

extern const Command kServeCommand = {
    .name = "serve",
    .summary = "the answers as web pages, iCalendar feeds and a JSON API, over HTTP",
    .positionals_help = "[--bind ADDRESS] [--port N] [--threads N]",
    .details =
        "An HTTP/1.1 server of the suite's answers, on 127.0.0.1:8080 unless told\n"
        "otherwise, until SIGINT or SIGTERM (then the requests in flight are answered\n"
        "and it exits with 0). Open http://127.0.0.1:8080/ in a browser: today in the\n"
        "crescent calendar, the year's page (/year/2026) and a page with a form for\n"
        "each command (/holydays, /months, /convert, /phases, /easter, /search,\n"
        "/crescent, /map/DATE, /riseset, /hebrew, /flood, /calibrate). Calendar apps\n"
        "subscribe to /feeds/holydays.ics, months.ics, phases.ics, hebrew.ics and\n"
        "riseset.ics (years default to this one and the next two). /api/COMMAND gives\n"
        "what 'vorella COMMAND --format json' writes, with the options as query\n"
        "fields (/api/holydays?first=2026&last=2030). Nothing is read from or written\n"
        "to the file system for a request, and every answer is computed in memory.\n"
        "\n"
        "Examples:\n"
        "  vorella serve\n"
        "  vorella serve --port 8000 --threads 4\n"
        "  vorella serve --bind 0.0.0.0    # other machines too\n",
    .own_format = true,  // it writes no answer of its own
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
