/*
 * Holds the table of commands, arguments and options that the command line is read by. Each entry
 * carries its help text and a setter, and the parser runs the setter to store a typed word in
 * Options; nothing is executed here. Small builders make the entries, one function per group of
 * commands returns them, and AllCommands joins the groups. Commands and GlobalOptions build their
 * lists once and hand out references that stay valid, which the parser's callbacks rely on.
 * Setters of different commands share some request fields, which works because a command line
 * names one command.
 */
#include "CommandTable.h"

#include <charconv>
#include <stdexcept>

namespace ReusoInspect {

namespace {

using Set = std::function<void(Options&, const std::string&)>;
using SetAll = std::function<void(Options&, const std::vector<std::string>&)>;

// The raw string starts with a line break, which sets the list off from the help above it.
// Arguments whose help says "forms below" need this footer on their command.
constexpr const char* kSymbolIdForms = R"(
Symbol ids:
  native mode, a symbol file   /plant/library/symbols/valves/gate_valve.xml
                               (a relative path is taken from where the command is given)
  native mode, a symbol in a   /plant/library/nozzles/vessel_nozzles.xml|INLET
    file (FILE|OBJECT)
  managed mode, a classified   PID_VALVES::ICO-0001
    symbol id (CLASS::OBJECT)
  managed mode, a managed      @DB/VLV-001/A
    part-file name (@DB/ITEM/REVISION))";

// The empty value name is what makes this a flag: AddOption tests it and registers a callback
// without a value. The setter is wrapped because OptionSpec's takes a string, which a flag
// ignores. The braces fill the struct by position, here and in Valued, so both must follow any
// change in the order of its members.
OptionSpec Flag(const std::string& name, const std::string& help,
                std::function<void(Options&)> set) {
    return {name, "",    help,  Completion::Text,
            {},   false, false, [set](Options& options, const std::string&) { set(options); },
            {},   {}};
}

// The value name is the placeholder that help shows, such as FILE. It must not be empty, or
// AddOption would register the option as a flag.
OptionSpec Valued(const std::string& name, const std::string& value, const std::string& help,
                  Set set, Completion completion = Completion::Text) {
    return {name, value, help, completion, {}, false, false, std::move(set), {}, {}};
}

// Works on its own copy, so it can wrap the result of Valued inside a command's list.
OptionSpec Required(OptionSpec option) {
    option.required = true;
    return option;
}

// The request's text field, kept apart from an absent option.
Set Into(std::optional<std::string> InspectionRequest::*field) {
    // The member pointer is captured by value, so the setter outlives this call. Assigning even an
    // empty string gives the optional a value: --spec "" is stored as an empty text, while leaving
    // out --spec leaves the field untouched.
    return [field](Options& options, const std::string& value) { options.request.*field = value; };
}

// Fits a setter for one word to the list form that ArgumentSpec stores. Taking the front needs a
// list that is not empty; AddArgument ensures this by passing exactly one word when many is false.
// The argument is required, so an optional one has to be spelled out, as the topic of help is.
ArgumentSpec One(const std::string& name, const std::string& help,
                 std::function<void(Options&, const std::string&)> set,
                 Completion completion = Completion::Text) {
    return {name,
            help,
            true,
            false,
            completion,
            {},
            [set](Options& options, const std::vector<std::string>& values) {
                set(options, values.front());
            }};
}

// The help text is left to the caller because the commands treat letter case differently:
// pipe-stocks wants the exact case, the others ignore it.
OptionSpec Discipline(const std::string& help) {
    return Valued("--discipline", "NAME", help, Into(&InspectionRequest::discipline));
}

std::vector<CommandSpec> ConfigurationCommands() {
    OptionSpec format = Valued(
        "--format", "FORMAT",
        "the report: text (default), json, sarif (SARIF 2.1.0, for code scanning) or junit "
        "(JUnit XML, for CI dashboards)",
        [](Options& options, const std::string& value) {
            using Format = Options::CheckFormat;
            // Any word but the first three ends as Text. The choices set below let the word check
            // report a misspelled format instead of having it pass for text.
            options.checkFormat = value == "json"    ? Format::Json
                                  : value == "sarif" ? Format::Sarif
                                  : value == "junit" ? Format::JUnit
                                                     : Format::Text;
            // This can turn json on but not off, so the order of the options does not matter: with
            // --json --format text, json stays true while checkFormat is Text.
            options.json = options.json || value == "json";
        },
        Completion::Choices);
    format.choices = {"text", "json", "sarif", "junit"};
    // The members of an entry are, in order, name, summary, arguments, options, footer and hidden.
    // Arguments and options are both lists in braces, so take care which of the two an empty pair
    // stands for.
    return {
        {"identity", "the application's names and environment-variable table", {}, {}, {}, false},
        {"config", "the configuration that reading the application data filled", {}, {}, {}, false},
        {"attributes",
         "the connection attribute descriptors with their values",
         {},
         {Discipline("one discipline (letter case ignored); default: all")},
         {},
         false},
        {"check",
         "check the library: the diagnostics and what the library check finds; exit status 1 "
         "when there is a diagnostic or an error",
         {},
         {Flag("--strict", "warnings count like errors for the exit status",
               [](Options& options) { options.strict = true; }),
          format},
         {},
         false},
    };
}

std::vector<CommandSpec> SymbolCommands() {
    // These commands take the same argument and footer, so only the names and summaries are listed
    // and the loop fills in the rest.
    const std::pair<const char*, const char*> commands[] = {
        {"symbol", "symbols: their form, objects, path id, type, name, files and attributes"},
        {"select", "select symbols in the navigator"},
        {"insert", "insert symbols: what the application placed, or why nothing"},
        {"edit", "edit symbols: the file handed to the symbol designer"},
    };
    std::vector<CommandSpec> specs;
    for (const auto& [name, summary] : commands) {
        CommandSpec spec{name, summary, {}, {}, kSymbolIdForms, false};
        // The first true makes the argument required, the second lets it take several words. The
        // whole list is stored at once, replacing what symbolIds held.
        spec.arguments.push_back({"ID",
                                  "one or more symbol ids (forms below)",
                                  true,
                                  true,
                                  Completion::Files,
                                  {},
                                  [](Options& options, const std::vector<std::string>& ids) {
                                      options.request.symbolIds = ids;
                                  }});
        // The name is a plain character pointer here; without the std::string, == would compare
        // addresses and not the letters.
        if (std::string(name) == "insert") {
            spec.options.push_back(Flag("--no-work-part", "as a host with no work part",
                                        [](Options& o) { o.request.withoutWorkPart = true; }));
        }
        specs.push_back(std::move(spec));
    }
    return specs;
}

// Both uses of Discipline fill the same request field, and TEXT goes to request.text, which is-tee
// uses for its symbol name.
std::vector<CommandSpec> LineTypeCommands() {
    return {
        {"line-types",
         "the line types the routing side may offer",
         {},
         {Flag("--all", "the unassigned and unnamed ones too",
               [](Options& options) { options.request.all = true; })},
         {},
         false},
        {"line-type-images", "the image file of every line type", {}, {}, {}, false},
        {"unassigned-line-type",
         "the line type that stands for an unassigned line",
         {},
         {},
         {},
         false},
        {"connection-line-types",
         "the line types of the disciplines' connections",
         {},
         {Discipline("one discipline (letter case ignored); default: all")},
         {},
         false},
        {"find-line-type",
         "the first connection line type whose id contains TEXT; exit status 1 when none does",
         {One("TEXT", "the text looked for (letter case significant)",
              [](Options& options, const std::string& text) { options.request.text = text; })},
         {},
         {},
         false},
    };
}

// The specification field is filled in two ways: set-spec takes it as an argument, pipe-stocks and
// relationships as --spec. For relationships both options are wrapped in Required, so the parser
// refuses the command when either is missing. Its --node lands in classId, the field that the
// class commands use too.
std::vector<CommandSpec> SpecificationCommands() {
    return {
        {"pipe-specs",
         "the pipe specifications of the current discipline, the marked and the active one",
         {},
         {},
         {},
         false},
        {"set-spec",
         "make a pipe specification current and show what was announced",
         {One("ID", "a specification id or name (letter case ignored); \"\" or None for none",
              [](Options& options, const std::string& id) { options.request.specification = id; })},
         {Flag("--no-refresh", "announce without filtering the navigator",
               [](Options& options) { options.request.refresh = false; })},
         {},
         false},
        {"pipe-stocks",
         "the pipe stocks a specification allows for a discipline",
         {},
         {Valued("--spec", "ID", "a specification id or name; default: the active one",
                 Into(&InspectionRequest::specification)),
          Discipline("the discipline (exact letter case); default: the initial discipline")},
         {},
         false},
        {"over-stocks", "the over stocks the active specification allows", {}, {}, {}, false},
        {"relationships",
         "the attribute relationships that apply at a library node",
         {},
         {Required(Valued("--spec", "NAME", "the specification name",
                          Into(&InspectionRequest::specification))),
          Required(Valued(
              "--node", "ID", "the library node id",
              [](Options& options, const std::string& id) { options.request.classId = id; }))},
         {},
         false},
    };
}

std::vector<CommandSpec> EquipmentAndClassCommands() {
    // Called once for each command that takes a class, so every entry owns its own copy of the
    // argument.
    auto classArgument = [] {
        return One("CLASS", "the class id",
                   [](Options& options, const std::string& id) { options.request.classId = id; });
    };
    // The FILE of equipment-ids is stored as symbolId, the field in which expand keeps its symbol
    // id. A change to that field's meaning touches both commands.
    return {
        {"ports", "the port equipments of the active specification", {}, {}, {}, false},
        {"instruments",
         "the instrumentation symbols of the active specification",
         {},
         {},
         {},
         false},
        {"equipment-ids",
         "the symbol ids of the objects an equipment file holds, its main object first",
         {One(
             "FILE", "the equipment symbol file",
             [](Options& options, const std::string& file) { options.request.symbolId = file; },
             Completion::Files)},
         {},
         {},
         false},
        {"is-tee",
         "whether the routing side takes a symbol name for a tee",
         {One("NAME", "the symbol name",
              [](Options& options, const std::string& name) { options.request.text = name; })},
         {},
         {},
         false},
        {"parents",
         "the parent classes of a class, nearest first",
         {classArgument()},
         {},
         {},
         false},
        {"class-symbols", "every symbol of a class", {classArgument()}, {}, {}, false},
        {"class-ports", "every port symbol of a class", {classArgument()}, {}, {}, false},
    };
}

// A whole number of the type (the authoring type, a count), or std::invalid_argument.
template <typename Number>
Number WholeNumber(const std::string& text) {
    Number number = 0;
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "12x" yields 12 but stops before the x and is refused. Empty text, a leading space or plus
    // sign, and a number too large for the type are refused too. A minus sign is read for signed
    // types only, so -1 passes as an int and fails as a count.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(text + " is no whole number");
    }
    return number;
}

// A count of at least one, or std::invalid_argument.
std::size_t PositiveCount(const std::string& text) {
    // Zero is a whole number and needs its own test; "-3" has already failed in WholeNumber, as
    // the type is unsigned.
    const std::size_t count = WholeNumber<std::size_t>(text);
    if (count == 0) {
        throw std::invalid_argument(text + " is not a positive number");
    }
    return count;
}

std::vector<CommandSpec> NavigatorCommands() {
    // An exception thrown by the number readers is caught in AddOption, which turns it into a
    // parse error that names the option. The setters here can therefore throw
    // std::invalid_argument, but another type of exception would pass that handler by.
    OptionSpec authoringType =
        Valued("--authoring-type", "N",
               "the symbol authoring type the host sets (-1, 0 or 1); default: the application's",
               [](Options& options, const std::string& value) {
                   options.request.authoringType = WholeNumber<int>(value);
               });
    authoringType.number = true;
    OptionSpec allSpecifications =
        Flag("--all-specs",
             "the tree under no specification and under each specification the routing side "
             "lists, as \"views\" (one page with --html)",
             [](Options& options) { options.request.allSpecifications = true; });
    // AddExclusions looks this name up among the options of the same command, so --spec has to
    // stay in tree's list. Naming it on one side is enough, since CLI11 applies an exclusion both
    // ways.
    allSpecifications.excludes = "--spec";
    OptionSpec maxItems =
        Valued("--max-items", "N",
               "the most items the tree holds; the report says when it is cut (default: all)",
               [](Options& options, const std::string& value) {
                   options.request.maxItems = PositiveCount(value);
               });
    maxItems.number = true;
    ArgumentSpec specifications{
        "A B",
        "two specifications: listed ids or names (letter case ignored), or None",
        true,
        true,
        Completion::Text,
        {},
        [](Options& options, const std::vector<std::string>& names) {
            options.request.specifications = names;
        }};
    // AddArgument passes these as the smallest and largest number of words, so one name or three
    // are refused. A most of 0 would mean no upper limit.
    specifications.least = specifications.most = 2;
    // The --html file is kept in Options itself, not in the request, and diff fills the same
    // field. A value of "-" together with --json is turned away by the word check, as both would
    // write to standard output.
    return {
        {"tree",
         "the navigator's tree after the application's filter, with why each hidden item is "
         "hidden",
         {},
         {authoringType,
          Valued("--spec", "ID",
                 "make a specification current first (an id or a listed name, letter case "
                 "ignored)",
                 Into(&InspectionRequest::specification)),
          allSpecifications,
          Flag("--designer", "as a user working in the symbol designer",
               [](Options& options) { options.request.designer = true; }),
          maxItems,
          Valued(
              "--html", "FILE",
              "also write the tree as one self-contained HTML page (- for standard output)",
              [](Options& options, const std::string& file) { options.htmlFile = file; },
              Completion::Files)},
         {},
         false},
        {"diff-specs",
         "what the navigator shows under one specification and hides under the other, with "
         "the reasons under both",
         {specifications},
         {},
         {},
         false},
        {"expand",
         "open the navigator down to a symbol",
         {One(
             "ID", "the symbol id (forms below)",
             [](Options& options, const std::string& id) { options.request.symbolId = id; },
             Completion::Files)},
         {Flag("--select", "select the symbol too",
               [](Options& options) { options.request.select = true; })},
         kSymbolIdForms,
         false},
        {"refresh",
         "refresh a classification node of the navigator",
         {One("ID", "the class id",
              [](Options& options, const std::string& id) { options.request.classId = id; })},
         {},
         {},
         false},
    };
}

// What changed between two versions of a library, and the older configuration format moved on.
std::vector<CommandSpec> ReleaseCommands() {
    // With --git a single revision is enough, so just the upper limit is set below. The words are
    // stored as typed; whether they are profiles or revisions depends on diff.git, which its own
    // flag sets, before or after them.
    ArgumentSpec libraries{"LIBRARIES",
                           "OLD NEW: the two libraries' host profiles; with --git REV [REV2]: "
                           "revisions (REV2 default: the work tree)",
                           true,
                           true,
                           Completion::Files,
                           {},
                           [](Options& options, const std::vector<std::string>& values) {
                               options.diff.arguments = values;
                           }};
    libraries.most = 2;
    OptionSpec output = Valued(
        "--output", "OUT", "write it here (default: standard output)",
        [](Options& options, const std::string& file) { options.upgrade.output = file; },
        Completion::Files);
    // Valued leaves the short name empty, so it is added afterwards. AddOption then registers
    // "-o,--output", and FindOption accepts either spelling.
    output.shortName = "-o";
    OptionSpec inPlace = Flag("--in-place", "replace FILE, keeping the original as FILE.bak",
                              [](Options& options) { options.upgrade.inPlace = true; });
    // Writing to another file and replacing the original contradict each other, so upgrade takes
    // one or the other. The long name is used here, as in the other exclusion.
    inPlace.excludes = "--output";
    // Both diff and the hidden release-view list this option, so the one flag has the same
    // spelling and the same setter in the two commands.
    const OptionSpec check =
        Flag("--check", "with the library check's findings that are new or gone",
             [](Options& options) { options.diff.check = true; });
    return {
        {"diff",
         "what changed between two versions of a library, as the host sees it; exit status 1 "
         "when something did",
         {libraries},
         {Flag("--git",
               "compare revisions of the git repository where the command is given, each "
               "finding reuso-profile.json where the command was given or above",
               [](Options& options) { options.diff.git = true; }),
          check,
          Valued(
              "--html", "FILE", "also write the differences as one self-contained HTML page",
              [](Options& options, const std::string& file) { options.htmlFile = file; },
              Completion::Files)},
         {},
         false},
        // What diff asks of each library, in a process of its own.
        {"release-view", "everything diff compares, of one library", {}, {check}, {}, true},
        {"upgrade",
         "write an older-format managed library configuration in the current format; exit "
         "status 1 when it is in that format already",
         {One(
             "FILE", "the managed library configuration (Quarninformation)",
             [](Options& options, const std::string& file) { options.upgrade.file = file; },
             Completion::Files)},
         {output, inPlace},
         {},
         false},
    };
}

// What the inspector answers itself.
std::vector<CommandSpec> InspectorCommands() {
    // The first false makes the topic optional. Without a word the setter has nothing to store and
    // helpTopic stays empty, which the command line answers with the help of all commands. With
    // Completion::Commands the word is also checked against CommandNames.
    ArgumentSpec topic{"COMMAND",
                       "the command to tell of; without it, every command",
                       false,
                       false,
                       Completion::Commands,
                       {},
                       [](Options& options, const std::vector<std::string>& names) {
                           options.helpTopic = names.front();
                       }};
    ArgumentSpec shell = One(
        "SHELL", "bash, zsh or fish",
        [](Options& options, const std::string& name) { options.shell = name; },
        Completion::Choices);
    // The word check compares the typed shell with this list, so an unknown one is reported before
    // a script is asked for.
    shell.choices = kCompletionShells;
    return {
        {kHelpCommand,
         "the commands, or one command's arguments and options",
         {topic},
         {},
         {},
         false},
        {kCompletionCommand,
         "a completion script for the shell, from the same table as this help",
         {shell},
         {},
         "\nbash: source <(reuso-inspect completion bash), or install it into\n"
         "/usr/share/bash-completion/completions/reuso-inspect (make install does).",
         false},
        {kManualPageCommand, "the manual page, in roff", {}, {}, {}, true},
    };
}

std::vector<CommandSpec> AllCommands() {
    std::vector<CommandSpec> all;
    // The groups are functions of one signature, which lets the braces form a list of pointers to
    // them. Their order here is the order of the table, and so the order in which commands are
    // registered with the parser and named by CommandNames.
    for (auto group :
         {ConfigurationCommands, SymbolCommands, LineTypeCommands, SpecificationCommands,
          EquipmentAndClassCommands, NavigatorCommands, ReleaseCommands, InspectorCommands}) {
        // The vector that group returns lives until the loop ends and belongs to nobody else, so
        // its entries can be moved out.
        for (CommandSpec& spec : group()) {
            all.push_back(std::move(spec));
        }
    }
    return all;
}

}  // namespace

const std::vector<CommandSpec>& Commands() {
    // Built on the first call and constant afterwards. AddOption and AddArgument capture
    // references to the specs inside, and FindCommand returns pointers to them, so the list must
    // not be rebuilt or changed while a parse is under way.
    static const std::vector<CommandSpec> commands = AllCommands();
    return commands;
}

const std::vector<OptionSpec>& GlobalOptions() {
    // The parser gets these once for the program and again for each command it registers, so they
    // can stand before or after the command's name. The setters of --plugin and --inspection
    // overwrite the paths that CommandLine::Parse takes from the install layout, which is why it
    // fills those in before parsing.
    static const std::vector<OptionSpec> options = {
        Valued(
            "--profile", "FILE",
            "host profile (JSON; - for standard input); default: the first "
            "reuso-profile.json in this folder or a folder above it, else the bundled native "
            "example",
            [](Options& o, const std::string& file) { o.profile = file; }, Completion::Files),
        Flag("--clean-env",
             "the host gets only the profile's environment variables, none of this shell's",
             [](Options& o) { o.cleanEnvironment = true; }),
        Flag("--json", "one JSON document on standard output", [](Options& o) { o.json = true; }),
        Valued(
            "--keep-files", "DIR",
            "keep exported files and extracted previews in this folder (else they are "
            "removed when the command ends)",
            [](Options& o, const std::string& folder) { o.keepFiles = folder; },
            Completion::Folders),
        Valued(
            "--plugin", "FILE", "the plug-in shared library to load",
            [](Options& o, const std::string& file) { o.plugin = file; }, Completion::Files),
        Valued(
            "--inspection", "FILE", "the inspection module to load",
            [](Options& o, const std::string& file) { o.inspection = file; }, Completion::Files),
    };
    return options;
}

const CommandSpec* FindCommand(const std::string& name) {
    // The name must match exactly, letter case included. Hidden commands are found as well, so
    // they can be run although no list shows them; an unknown name gives null.
    for (const CommandSpec& command : Commands()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const CommandSpec& command : Commands()) {
        // Leaving hidden commands out keeps them from being suggested for a misspelled word. It
        // also means that help refuses them as a topic: "help release-view" is answered as an
        // unknown command.
        if (!command.hidden) {
            names.push_back(command.name);
        }
    }
    return names;
}

}  // namespace ReusoInspect
