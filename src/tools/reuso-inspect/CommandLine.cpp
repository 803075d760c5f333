#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "CommandTable.h"
#include "CompletionScript.h"
#include "InstallLayout.h"
#include "ManualPage.h"
#include "NearestNames.h"
#include "ReadableText.h"

namespace ReusoInspect {

namespace {

constexpr int kUnusable = 2;
constexpr const char* kProgram = "reuso-inspect";
constexpr const char* kDescription =
    "Shows what the reuse-library navigator and the routing side get from a library, and "
    "checks the library.";

// A command line that cannot be read: what to say about it.
struct Unreadable {
    std::string message;
    std::string command;  // the command it is about, when one was named
};

void AddOption(CLI::App& app, const OptionSpec& spec, Options& options) {
    CLI::Option* option = nullptr;
    const std::string names = spec.shortName.empty() ? spec.name : spec.shortName + "," + spec.name;
    if (spec.value.empty()) {
        option = app.add_flag_callback(
            names, [&options, &spec] { spec.set(options, ""); }, spec.help);
    } else {
        option = app.add_option_function<std::string>(
                        names,
                        [&options, &spec](const std::string& value) {
                            try {
                                spec.set(options, value);
                            } catch (const std::invalid_argument& error) {
                                throw CLI::ValidationError(spec.name, error.what());
                            }
                        },
                        spec.help)
                     ->type_name(spec.value);
    }
    if (spec.required) {
        option->required();
    }
}

void AddArgument(CLI::App& app, const ArgumentSpec& spec, Options& options) {
    CLI::Option* argument =
        spec.many ? app.add_option_function<std::vector<std::string>>(
                        spec.name,
                        [&options, &spec](const std::vector<std::string>& values) {
                            spec.set(options, values);
                        },
                        spec.help)
                  : app.add_option_function<std::string>(
                        spec.name,
                        [&options, &spec](const std::string& value) { spec.set(options, {value}); },
                        spec.help);
    if (spec.required) {
        argument->required();
    }
    if (spec.many) {
        argument->expected(static_cast<int>(spec.least),
                           spec.most == 0 ? -1 : static_cast<int>(spec.most));
    }
}

// Options of one command that cannot be given together (--all-specs and --spec, ...).
void AddExclusions(CLI::App& command, const CommandSpec& spec) {
    for (const OptionSpec& option : spec.options) {
        if (!option.excludes.empty()) {
            command.get_option(option.name)->excludes(command.get_option(option.excludes));
        }
    }
}

// The parser knows every command with its arguments and options when named is empty (help
// shows them all); else only the command named, which WordCheck has found: the words named no
// other, and making the parser's part of each command was most of what a short command took to
// read its words.
void Build(CLI::App& app, Options& options, const std::string& named) {
    app.name(kProgram);
    app.description(kDescription);
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app.get_formatter()->label("SUBCOMMANDS", "COMMANDS");
    app.set_version_flag("--version", std::string(kProgram) + " " + REUSO_INSPECT_VERSION,
                         "the inspector's version");
    app.require_subcommand(1);
    for (const OptionSpec& spec : GlobalOptions()) {
        AddOption(app, spec, options);
    }
    for (const CommandSpec& spec : Commands()) {
        if (!named.empty() && spec.name != named) {
            continue;
        }
        CLI::App* command = app.add_subcommand(spec.name, spec.summary);
        const std::string name = spec.name;
        command->callback([&options, name] { options.request.command = name; });
        command->group(spec.hidden ? "" : "Commands");
        command->footer(spec.footer);
        for (const ArgumentSpec& argument : spec.arguments) {
            AddArgument(*command, argument, options);
        }
        for (const OptionSpec& option : spec.options) {
            AddOption(*command, option, options);
        }
        AddExclusions(*command, spec);
        for (const OptionSpec& option : GlobalOptions()) {
            AddOption(*command, option, options);
        }
    }
}

const OptionSpec* FindOption(const std::vector<OptionSpec>& options, const std::string& name) {
    for (const OptionSpec& option : options) {
        if (option.name == name || (!option.shortName.empty() && option.shortName == name)) {
            return &option;
        }
    }
    return nullptr;
}

std::string Nearest(const std::string& typed, const std::vector<std::string>& names) {
    const std::vector<std::string> nearest = NearestNames::Of(typed, names, 3);
    return nearest.empty() ? "" : "; " + NearestNames::DidYouMean(nearest);
}

std::string OneOf(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    }
    return text;
}

// Reads the words as the table names them, before CLI11 does, so that what names nothing is
// said with the nearest that exist: an unknown command or option, a valued option given twice,
// a value that is none of an option's choices, two outputs on standard output.
class WordCheck {
public:
    std::optional<Unreadable> Check(const std::vector<std::string>& words) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (word == "--") {
                break;
            }
            std::optional<Unreadable> problem =
                word.size() > 1 && word[0] == '-' ? Option(words, i) : Positional(word);
            if (problem) {
                return problem;
            }
        }
        return Outputs();
    }

private:
    std::optional<Unreadable> Positional(const std::string& word) {
        if (command != nullptr) {
            return Argument(word);
        }
        command = FindCommand(word);
        if (command == nullptr) {
            return Unreadable{"unknown command \"" + word + "\"" + Nearest(word, CommandNames()),
                              ""};
        }
        return std::nullopt;
    }

    // An argument of the command that takes only some words (a shell, a command's name).
    std::optional<Unreadable> Argument(const std::string& word) {
        const std::size_t index = std::min(arguments++, command->arguments.size());
        if (index == command->arguments.size()) {
            return std::nullopt;
        }
        const ArgumentSpec& argument = command->arguments[index];
        std::vector<std::string> words = argument.choices;
        if (argument.completion == Completion::Commands) {
            words = CommandNames();
        }
        if (words.empty() || std::find(words.begin(), words.end(), word) != words.end()) {
            return std::nullopt;
        }
        const std::string what = argument.completion == Completion::Commands
                                     ? "unknown command \"" + word + "\""
                                     : argument.name + " " + word + ": not one of " + OneOf(words);
        return Unreadable{Where() + what + Nearest(word, words), CommandName()};
    }

    std::optional<Unreadable> Option(const std::vector<std::string>& words, std::size_t& at) {
        const std::string& word = words[at];
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (name == "-h" || name == "--help" || name == "--version") {
            return std::nullopt;
        }
        const OptionSpec* option = FindOption(GlobalOptions(), name);
        if (option == nullptr && command != nullptr) {
            option = FindOption(command->options, name);
        }
        if (option == nullptr) {
            return Unreadable{
                Where() + "unknown option \"" + name + "\"" + Nearest(name, OptionNames()),
                CommandName()};
        }
        const bool repeated = !seen.insert(name).second;
        if (option->value.empty()) {
            return std::nullopt;
        }
        if (repeated) {
            return Unreadable{Where() + name + " given twice", CommandName()};
        }
        if (equals == std::string::npos && at + 1 >= words.size()) {
            return Unreadable{Where() + name + " needs a value (" + option->value + ")",
                              CommandName()};
        }
        const std::string value =
            equals == std::string::npos ? words[++at] : word.substr(equals + 1);
        values[name] = value;
        if (!option->choices.empty() && std::find(option->choices.begin(), option->choices.end(),
                                                  value) == option->choices.end()) {
            return Unreadable{Where() + name + " " + value + ": not one of " +
                                  OneOf(option->choices) + Nearest(value, option->choices),
                              CommandName()};
        }
        return std::nullopt;
    }

    // --html - and a JSON document would both be standard output; --json and a --format of
    // another kind would both choose check's report.
    std::optional<Unreadable> Outputs() const {
        const auto format = values.find("--format");
        if (format != values.end() && seen.count("--json") > 0 && format->second != "json" &&
            format->second != "text") {
            return Unreadable{Where() + "--json and --format " + format->second +
                                  " both choose the report; give one",
                              CommandName()};
        }
        const auto html = values.find("--html");
        if (html != values.end() && html->second == "-" &&
            (seen.count("--json") > 0 || values.count("--format") > 0)) {
            return Unreadable{Where() +
                                  "--html - writes the page to standard output, which "
                                  "--json would write too",
                              CommandName()};
        }
        return std::nullopt;
    }

    std::vector<std::string> OptionNames() const {
        std::vector<std::string> names;
        if (command != nullptr) {
            for (const OptionSpec& option : command->options) {
                names.push_back(option.name);
            }
        }
        for (const OptionSpec& option : GlobalOptions()) {
            names.push_back(option.name);
        }
        names.insert(names.end(), {"--help", "--version"});
        return names;
    }

    std::string Where() const { return command ? command->name + ": " : ""; }

public:
    // The command the words name (after Check); empty when none.
    std::string CommandName() const { return command ? command->name : ""; }

private:
    const CommandSpec* command = nullptr;
    std::size_t arguments = 0;  // the command's arguments read so far
    std::set<std::string> seen;
    std::map<std::string, std::string> values;
};

// Whether the words ask for a JSON document (--json, or check's --format json).
bool AsksJson(const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size() && words[i] != "--"; ++i) {
        if (words[i] == "--json" || words[i] == "--format=json" ||
            (words[i] == "--format" && i + 1 < words.size() && words[i + 1] == "json")) {
            return true;
        }
    }
    return false;
}

// Says on standard error what cannot be read and where to look, and with --json also as the
// JSON document a script reads: {"error": {"message", "command" (when one was named)}}.
int SayUnreadable(const Unreadable& problem, bool json) {
    std::cerr << kProgram << ": " << problem.message << '\n';
    if (problem.command.empty()) {
        std::cerr << "Run '" << kProgram << " --help' for the commands.\n";
    } else {
        std::cerr << "Run '" << kProgram << " help " << problem.command
                  << "' for its arguments and options.\n";
    }
    if (json) {
        nlohmann::ordered_json error = {{"message", problem.message}};
        if (!problem.command.empty()) {
            error["command"] = problem.command;
        }
        const nlohmann::ordered_json document = {{"error", std::move(error)}};
        std::cout << ReadableDocument(document, TextFor::Json).dump(2) << '\n';
    }
    return kUnusable;
}

// help [COMMAND], completion SHELL, the manual page: answered from the table itself.
std::optional<int> Answer(CLI::App& app, const Options& options) {
    const std::string& command = options.request.command;
    if (command == kHelpCommand) {
        // The help of the command line as a whole, not of the help command just read.
        app.clear();
        std::cout << (options.helpTopic.empty()
                          ? app.help()
                          : app.get_subcommand(options.helpTopic)->help(kProgram));
        return 0;
    }
    if (command == kCompletionCommand) {
        std::cout << CompletionScript(options.shell);
        return 0;
    }
    if (command == kManualPageCommand) {
        std::cout << ManualPage(REUSO_INSPECT_VERSION);
        return 0;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Options> CommandLine::Parse(int argc, char** argv, int& exitStatus) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // --version anywhere, as other tools answer it.
    for (const std::string& word : words) {
        if (word == "--") {
            break;
        }
        if (word == "--version") {
            std::cout << kProgram << " " << REUSO_INSPECT_VERSION << '\n';
            exitStatus = 0;
            return std::nullopt;
        }
    }
    Options options;
    const InstallLayout layout = InstallLayout::Find();
    options.bundledProfile = layout.profile;
    options.plugin = layout.plugin;
    options.inspection = layout.inspection;
    const bool asksHelp = std::find(words.begin(), words.end(), "--help") != words.end() ||
                          std::find(words.begin(), words.end(), "-h") != words.end();
    WordCheck check;
    const std::optional<Unreadable> problem = check.Check(words);
    if (problem && !asksHelp) {
        exitStatus = SayUnreadable(*problem, AsksJson(words));
        return std::nullopt;
    }
    // Help shows any command's options; any other parse reads those of the command named.
    const bool showsHelp = asksHelp || check.CommandName() == kHelpCommand;
    CLI::App app;
    Build(app, options, showsHelp ? "" : check.CommandName());
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        exitStatus = app.exit(CLI::CallForHelp());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            exitStatus = app.exit(error);
            return std::nullopt;
        }
        const std::string command = check.CommandName();
        exitStatus = SayUnreadable(
            {(command.empty() ? "" : command + ": ") + error.what(), command}, AsksJson(words));
        return std::nullopt;
    }
    if (const std::optional<int> answered = Answer(app, options)) {
        exitStatus = *answered;
        return std::nullopt;
    }
    exitStatus = 0;
    return options;
}

}  // namespace ReusoInspect
