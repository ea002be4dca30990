// The commands as forms: each command's query fields, the command line
// they make, and the form that asks for them. A field is one of the
// command's options (or its positionals by name), never more: nothing in
// a query can name a file, an output or another command.
//
// command_arguments
//   Given:   form     the command's form
//            fields   the query's fields (empty values count as absent)
//            today    the civil date that defaults stand for
//            feed     years default to this one and the next two
//   Returns: the command line after the program's name (options as
//            "--name=value", then "--" and the positionals), or the
//            message that says what to type instead
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "civil_days.h"
#include "query.h"

namespace vorella::web {

enum class FieldKind {
    positional,  // in the order of the form's fields
    option,      // --name=value
    flag,        // --name when the value is set (a checkbox)
    repeated,    // --name=value for each
    ages,        // AGE ERROR pairs in one text: positionals
};

struct FormField {
    std::string_view name;
    FieldKind kind = FieldKind::option;
    std::string_view label;
    std::string_view example;               // the placeholder of its input
    std::vector<std::string_view> choices;  // a list to choose from; none: typed text
};

struct CommandForm {
    std::string_view command;
    std::string_view title;
    std::string_view intro;
    std::vector<FormField> fields;
    bool years = false;    // FIRST [LAST] years: `year` stands for first, at most kMostYearsPerRequest
    bool place = false;    // the place fields; a name among several is chosen from a list
    bool month = false;    // YEAR MONTH or DATE of the modern sky; default this month
    bool ics = false;      // has an iCalendar form
};

const std::vector<CommandForm>& command_forms();
const CommandForm* form_of(std::string_view command);

struct Arguments {
    std::vector<std::string> arguments;
    std::string problem;  // non-empty: no command line, and why
};

Arguments command_arguments(const CommandForm& form, const Fields& fields, const CivilDay& today, bool feed);

// The value of a field, "" when absent or empty.
std::string field_value(const Fields& fields, std::string_view name);

// The fields with the defaults the command line would get from `today`,
// as the form shows them filled in.
Fields with_defaults(const CommandForm& form, const Fields& fields, const CivilDay& today, bool feed);

// The form as HTML: a GET form to `action` with the values of `fields`.
std::string form_html(const CommandForm& form, const Fields& fields, std::string_view action);

}  // namespace vorella::web
