/*
 * Builds the manual page as one string of roff: ManualPage writes the fixed sections as literal
 * text and fills the option and command sections from GlobalOptions and Commands. Command and
 * Option append to the stream they are handed, so the order of the calls is the order on the page.
 * Names, help and summaries from the tables pass through Roff on the way, while the literals carry
 * their escapes already.
 */
#include "ManualPage.h"

#include <sstream>

#include "CommandTable.h"

namespace ReusoInspect {

namespace {

// Text for roff: backslashes doubled, hyphens of option names as minus signs, and a line that
// would start a request (a dot or an apostrophe) protected.
std::string Roff(const std::string& text) {
    std::string escaped;
    // True before the first character as well, since help and summaries are put at the beginning
    // of an output line: a text such as .nf becomes \&.nf there and prints instead of acting as a
    // request.
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            escaped += "\\&";
        }
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
        // In a text of several lines, each line is checked anew for a leading dot or apostrophe.
        lineStart = c == '\n';
    }
    return escaped;
}

// The line after .TP is the tag and what follows is its indented body, so name and value share one
// line and the help begins the next. An option --x with the value FILE gets the tag \fB\-\-x\fR
// \fIFILE\fR.
void Option(std::ostringstream& page, const OptionSpec& option) {
    page << ".TP\n\\fB" << Roff(option.name) << "\\fR";
    if (!option.value.empty()) {
        page << " \\fI" << Roff(option.value) << "\\fR";
    }
    page << "\n" << Roff(option.help) << (option.required ? " (required)" : "") << "\n";
}

// Brackets mark what may be left out and enclose the dots too: a repeatable argument ID reads
// ID... when required and [ID...] when not. The result holds font escapes, so it must not go
// through Roff again.
std::string Usage(const CommandSpec& command) {
    std::string usage =
        "\\fBreuso\\-inspect\\fR [\\fIGLOBAL OPTIONS\\fR] \\fB" + Roff(command.name) + "\\fR";
    for (const ArgumentSpec& argument : command.arguments) {
        const std::string name =
            "\\fI" + Roff(argument.name) + "\\fR" + (argument.many ? "..." : "");
        usage += " " + (argument.required ? name : "[" + name + "]");
    }
    if (!command.options.empty()) {
        usage += " [\\fIOPTIONS\\fR]";
    }
    return usage;
}

void Command(std::ostringstream& page, const CommandSpec& command) {
    page << ".SS " << Roff(command.name) << "\n"
         << Usage(command) << "\n.PP\n"
         << Roff(command.summary) << ".\n";
    for (const ArgumentSpec& argument : command.arguments) {
        page << ".TP\n\\fI" << Roff(argument.name) << "\\fR\n" << Roff(argument.help) << "\n";
    }
    for (const OptionSpec& option : command.options) {
        Option(page, option);
    }
    if (!command.footer.empty()) {
        // .nf keeps the footer's own line breaks until .fi; newlines at its head are dropped so
        // that no blank lines open the block.
        page << ".PP\n.nf\n"
             << Roff(command.footer.substr(command.footer.find_first_not_of('\n'))) << "\n.fi\n";
    }
}

}  // namespace

std::string ManualPage(const std::string& version) {
    std::ostringstream page;
    // A doubled backslash in these literals is a single one in the page. Sent through Roff it
    // would become \e, and the font escapes would print as text.
    page << ".TH REUSO\\-INSPECT 1 \"\" \"reuso-inspect " << Roff(version)
         << "\" \"User Commands\"\n"
         << ".SH NAME\nreuso\\-inspect \\- show what a schematic reuse library gives the "
            "navigator and the routing side, and check the library\n"
         << ".SH SYNOPSIS\n\\fBreuso\\-inspect\\fR [\\fIGLOBAL OPTIONS\\fR] \\fICOMMAND\\fR "
            "[\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]\n.br\n\\fBreuso\\-inspect help\\fR "
            "[\\fICOMMAND\\fR]\n.br\n\\fBreuso\\-inspect \\-\\-version\\fR\n"
         << ".SH DESCRIPTION\nThe inspector sets the reference host up from a host profile, "
            "loads the plug-in as the host does, registers and activates the application and "
            "shows what the reuse-library navigator and the routing side get from the library. "
            "Without \\fB\\-\\-profile\\fR it uses the first \\fIreuso\\-profile.json\\fR in "
            "the folder the command is given in or a folder above it, else the bundled native "
            "example. Text output is for people; \\fB\\-\\-json\\fR gives one JSON document for "
            "scripts.\n"
         << ".SH GLOBAL OPTIONS\nThese go before or after the command.\n";
    for (const OptionSpec& option : GlobalOptions()) {
        Option(page, option);
    }
    // These two are written out here with their escapes, not taken from GlobalOptions.
    page << ".TP\n\\fB\\-\\-help\\fR, \\fB\\-h\\fR\nthe commands, or with a command its "
            "arguments and options\n.TP\n\\fB\\-\\-version\\fR\nthe inspector's version\n"
         << ".SH COMMANDS\n";
    for (const CommandSpec& command : Commands()) {
        if (!command.hidden) {
            Command(page, command);
        }
    }
    page << ".SH EXIT STATUS\n.TP\n0\nthe command ran and found nothing wrong\n.TP\n1\nit ran "
            "and a script should notice: check found a diagnostic or an error (with "
            "\\fB\\-\\-strict\\fR a warning too), an id or a name names nothing in the library, a "
            "change cannot be made in this mode, or find\\-line\\-type found nothing\n.TP\n2\nit "
            "could not run: the command line, the profile, the snapshot or the plug-in cannot be "
            "used\n"
         << ".SH ENVIRONMENT\n.TP\n\\fBNO_COLOR\\fR\nwhen set and not empty, text output on a "
            "terminal has no colour\n.TP\n\\fBTMPDIR\\fR\nwhere the command's temporary folder "
            "is made\n"
         << ".SH FILES\n.TP\n\\fIreuso\\-profile.json\\fR\na library's own host profile, found "
            "in the folder a command is given in or a folder above it\n"
         << ".SH EXAMPLES\n.nf\nreuso\\-inspect tree\nreuso\\-inspect \\-\\-profile "
            "examples/managed/profile.json check \\-\\-format sarif > check.sarif\nsource "
            "<(reuso\\-inspect "
            "completion bash)\n.fi\n";
    return page.str();
}

}  // namespace ReusoInspect
