#pragma once
// The inspector's commands and options, described once. The command line is read by them
// (CommandLine.h), and --help, "help COMMAND", the manual page (ManualPage.h) and the shell
// completion scripts (CompletionScript.h) are made from them, so that adding a command is adding
// its entry to Commands() (beside its implementation: a command of the inspection module by its
// name).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Options.h"

namespace ReusoInspect {

// What a shell offers for a value: nothing (free text), file names, folder names, the choices
// listed with it, or the names of the commands.
enum class Completion { Text, Files, Folders, Choices, Commands };

struct OptionSpec {
    std::string name;   // "--discipline"
    std::string value;  // what its value is called ("NAME"); empty for a flag
    std::string help;
    Completion completion = Completion::Text;
    std::vector<std::string> choices;  // the only values it takes (Completion::Choices)
    bool number = false;               // a whole number
    bool required = false;
    // Stores what was given (a flag: the empty text) in the options.
    std::function<void(Options&, const std::string&)> set;
    std::string shortName;  // "-o", or empty
    std::string excludes;   // another option of the command it cannot be given with
};

struct ArgumentSpec {
    std::string name;  // "ID"
    std::string help;
    bool required = true;
    bool many = false;  // one or more: at least `least`, at most `most` (0: any number)
    Completion completion = Completion::Text;
    std::vector<std::string> choices;
    std::function<void(Options&, const std::vector<std::string>&)> set;
    std::size_t least = 1;
    std::size_t most = 0;
};

struct CommandSpec {
    std::string name;
    std::string summary;  // one line, lower case: what it shows or does
    std::vector<ArgumentSpec> arguments;
    std::vector<OptionSpec> options;
    std::string footer;   // more help after the options (the forms of symbol ids)
    bool hidden = false;  // for the build only: neither listed nor completed
};

// Every command, in the order --help lists them.
const std::vector<CommandSpec>& Commands();
// The options every command accepts, before or after its name.
const std::vector<OptionSpec>& GlobalOptions();
// The command of that name; nullptr when there is none.
const CommandSpec* FindCommand(const std::string& name);
// The names of the commands people use (not the hidden ones).
std::vector<std::string> CommandNames();

// The commands the inspector answers itself, before any profile or plug-in is loaded.
inline constexpr const char* kHelpCommand = "help";
inline constexpr const char* kCompletionCommand = "completion";
inline constexpr const char* kManualPageCommand = "manual-page";
// The shells completion writes a script for.
inline const std::vector<std::string> kCompletionShells = {"bash", "zsh", "fish"};

}  // namespace ReusoInspect
