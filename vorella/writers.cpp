#include "writers.h"

namespace vorella {

extern const Writer kTextWriter;
extern const Writer kCsvWriter;
extern const Writer kJsonWriter;
extern const Writer kIcsWriter;
extern const Writer kHtmlWriter;

namespace {

// Computes and writes nothing: the benchmark's measure of the computation alone.
void write_nothing(const Layout&, const OutputContext&, std::string&) {}
void write_no_unit(const Layout&, const OutputContext&, const std::vector<Event>&, std::string&) {}
const Writer kNoWriter = {write_nothing, write_no_unit, write_nothing, ""};

}  // namespace

const Writer& writer_for(Format format) {
    switch (format) {
        case Format::text: return kTextWriter;
        case Format::csv: return kCsvWriter;
        case Format::json: return kJsonWriter;
        case Format::ics: return kIcsWriter;
        case Format::html: return kHtmlWriter;
        case Format::svg:  // drawn by the commands that offer it, not from events
        case Format::none: return kNoWriter;
    }
    return kTextWriter;
}

}  // namespace vorella
