/*
 * Builds, as one string, the completion script for bash, zsh or fish from the command table.
 * CompletionScript picks one of three generators, and each walks the global options and the
 * commands that are not hidden, turning an option's or argument's Completion kind into that
 * shell's own syntax through small helpers. Bash and zsh get a function that works out the
 * position on the command line when it runs, while fish gets a list of independent declarations.
 * Nothing is kept between calls, so the text depends on the table and the shell name alone.
 */
#include "CompletionScript.h"

#include <set>
#include <vector>

#include "CommandTable.h"

namespace ReusoInspect {

namespace {

// The separator goes in only once text has content, so {"a", "b"} with "|" gives "a|b" and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& words, const char* between = " ") {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : between) + word;
    }
    return text;
}

std::vector<std::string> OptionNames(const std::vector<OptionSpec>& options) {
    std::vector<std::string> names;
    for (const OptionSpec& option : options) {
        names.push_back(option.name);
    }
    return names;
}

// Every option of the table once (command options share their names' meaning).
std::vector<const OptionSpec*> AllOptions() {
    // The pointers refer to entries of the tables themselves, so they hold only as long as those
    // tables do. Global options come first and the first entry of a name wins: when two commands
    // share an option name, the value kind of the earlier command is the one used.
    std::vector<const OptionSpec*> all;
    std::set<std::string> named;
    for (const OptionSpec& option : GlobalOptions()) {
        named.insert(option.name);
        all.push_back(&option);
    }
    for (const CommandSpec& command : Commands()) {
        for (const OptionSpec& option : command.options) {
            if (named.insert(option.name).second) {
                all.push_back(&option);
            }
        }
    }
    return all;
}

// Hidden commands are dropped here, so the generated scripts have no branch for them.
std::vector<const CommandSpec*> Listed() {
    std::vector<const CommandSpec*> listed;
    for (const CommandSpec& command : Commands()) {
        if (!command.hidden) {
            listed.push_back(&command);
        }
    }
    return listed;
}

// bash: the words of COMPREPLY for one kind of value ("$cur" completed).
std::string BashValues(Completion completion, const std::vector<std::string>& choices) {
    // The result is shell text, not a list of words: the compgen call runs when the user
    // completes, with the $cur and $commands locals of the generated function. Free text gives an
    // empty string, which callers take as nothing to offer.
    switch (completion) {
        case Completion::Files:
            return "$(compgen -f -- \"$cur\")";
        case Completion::Folders:
            return "$(compgen -d -- \"$cur\")";
        case Completion::Choices:
            return "$(compgen -W \"" + Joined(choices) + "\" -- \"$cur\")";
        case Completion::Commands:
            return "$(compgen -W \"$commands\" -- \"$cur\")";
        case Completion::Text:
            break;
    }
    return "";
}

std::string Bash() {
    std::string script =
        "# bash completion for reuso-inspect, made from its command table\n"
        "_reuso_inspect() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local commands=\"" +
        Joined(CommandNames()) +
        "\"\n"
        "    local global=\"" +
        Joined(OptionNames(GlobalOptions())) + " --help --version\"\n";
    // Options that take a value are gathered into one case pattern such as "--a|--b". The
    // generated loop then skips the word after them, which would otherwise be taken for the
    // command or counted as an argument.
    std::vector<std::string> valued;
    for (const OptionSpec* option : AllOptions()) {
        if (!option->value.empty()) {
            valued.push_back(option->name);
        }
    }
    // The command is the first word that is neither an option nor an option's value; the
    // arguments after it are counted to pick the argument being completed.
    script +=
        "    local command= arguments=0 i\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        case ${COMP_WORDS[i]} in\n"
        "            " +
        Joined(valued, "|") +
        ") ((i++)) ;;\n"
        "            -*) ;;\n"
        "            *) if [[ -z $command ]]; then command=${COMP_WORDS[i]}; "
        "else ((arguments++)); fi ;;\n"
        "        esac\n"
        "    done\n"
        "    case $prev in\n";
    // When the previous word is an option with a value, only that value is completed and the
    // function returns before looking at the command. A free-text value yields an empty COMPREPLY.
    for (const OptionSpec* option : AllOptions()) {
        if (!option->value.empty()) {
            script += "        " + option->name + ") COMPREPLY=(" +
                      BashValues(option->completion, option->choices) + "); return ;;\n";
        }
    }
    // While no command has been found, a word starting with a dash is offered the global options
    // and any other word the command names.
    script +=
        "    esac\n"
        "    local options= argument=\n"
        "    case $command in\n"
        "        '') COMPREPLY=($(compgen -W \"$([[ $cur == -* ]] && echo \"$global\" || "
        "echo \"$commands\")\" -- \"$cur\")); return ;;\n";
    for (const CommandSpec* command : Listed()) {
        script += "        " + command->name + ") options=\"" +
                  Joined(OptionNames(command->options)) + "\"";
        // The tests run in table order and a later match overwrites an earlier one. With a single
        // argument followed by a repeated one, the script tests "arguments == 0" and then
        // "arguments >= 1", so the third argument (arguments is 2) still gets the repeated one's
        // values. The values are single-quoted to keep the compgen call unexpanded, and "none"
        // marks free text.
        for (std::size_t i = 0; i < command->arguments.size(); ++i) {
            const ArgumentSpec& argument = command->arguments[i];
            const std::string values = BashValues(argument.completion, argument.choices);
            script += "; " + std::string(argument.many ? "((arguments >= " : "((arguments == ") +
                      std::to_string(i) +
                      ")) && argument=" + (values.empty() ? "none" : "'" + values + "'");
        }
        script += " ;;\n";
    }
    // The stored argument text is expanded by eval only here, so its compgen call runs just when
    // the current word is not an option.
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options $global\" -- \"$cur\"))\n"
        "    elif [[ -n $argument && $argument != none ]]; then\n"
        "        eval \"COMPREPLY=($argument)\"\n"
        "    fi\n"
        "}\n"
        "complete -F _reuso_inspect reuso-inspect\n";
    return script;
}

// zsh: text inside an _arguments spec, its brackets and colons escaped.
std::string ZshText(const std::string& text) {
    std::string escaped;
    // The text ends up inside single quotes in the script, where a quote cannot be escaped by a
    // backslash: it is written as '\'' instead, which closes the string, adds a quote and reopens
    // it.
    for (const char c : text) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') {
            escaped += '\\';
        }
        escaped += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return escaped;
}

// Gives the ":message:action" tail of an _arguments spec, used after an option's help and, alone,
// for a positional argument. The single space as action for free text shows the message without
// offering matches.
std::string ZshValue(const std::string& name, Completion completion,
                     const std::vector<std::string>& choices) {
    switch (completion) {
        case Completion::Files:
            return ":" + name + ":_files";
        case Completion::Folders:
            return ":" + name + ":_files -/";
        case Completion::Choices:
            return ":" + name + ":(" + Joined(choices) + ")";
        case Completion::Commands:
            return ":" + name + ":(" + Joined(CommandNames()) + ")";
        case Completion::Text:
            break;
    }
    return ":" + name + ": ";
}

// Each spec ends in a backslash and newline, so the lines serve both inside the global array and
// as continued arguments of an _arguments call.
std::string ZshOptions(const std::vector<OptionSpec>& options) {
    std::string specs;
    for (const OptionSpec& option : options) {
        specs +=
            "        '" + option.name + "[" + ZshText(option.help) + "]" +
            (option.value.empty() ? ""
                                  : ZshValue(option.value, option.completion, option.choices)) +
            "' \\\n";
    }
    return specs;
}

std::string Zsh() {
    std::string script =
        "#compdef reuso-inspect\n"
        "# zsh completion for reuso-inspect, made from its command table\n"
        "_reuso_inspect() {\n"
        "    local -a commands global\n"
        "    commands=(\n";
    for (const CommandSpec* command : Listed()) {
        script += "        '" + command->name + ":" + ZshText(command->summary) + "'\n";
    }
    // The two colons in '*:: :->argument' narrow words to the normal arguments, which is why
    // $words[1] is the command in the case below.
    script +=
        "    )\n"
        "    global=(\n" +
        ZshOptions(GlobalOptions()) +
        "    )\n"
        "    local curcontext=$curcontext state line\n"
        "    _arguments -C $global '1: :->command' '*:: :->argument' && return\n"
        "    case $state in\n"
        "        command) _describe -t commands command commands ;;\n"
        "        argument)\n"
        "            case $words[1] in\n";
    for (const CommandSpec* command : Listed()) {
        script += "                " + command->name + ") _arguments $global \\\n" +
                  ZshOptions(command->options);
        // A leading "*" makes the spec apply to all remaining arguments; without it, each spec
        // takes the next position in table order.
        for (const ArgumentSpec& argument : command->arguments) {
            script += "        '" + std::string(argument.many ? "*" : "") +
                      ZshValue(argument.name, argument.completion, argument.choices) + "' \\\n";
        }
        script += "                    ;;\n";
    }
    script +=
        "            esac ;;\n"
        "    esac\n"
        "}\n"
        "_reuso_inspect \"$@\"\n";
    return script;
}

// fish: a single-quoted text.
std::string FishText(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "'";
}

// The condition is either empty, for an option valid everywhere, or starts with its own space.
// Since -l wants the name without dashes, "--discipline" becomes "discipline", so names must begin
// with two dashes.
std::string FishOption(const OptionSpec& option, const std::string& condition) {
    std::string line = "complete -c reuso-inspect" + condition + " -l " + option.name.substr(2) +
                       " -d " + FishText(option.help);
    if (!option.value.empty()) {
        // With -r the option requires a value; -f then keeps file names out of the offers, and -F
        // brings them back over the script's general -f.
        line += " -r";
        if (option.completion == Completion::Choices) {
            line += " -f -a " + FishText(Joined(option.choices));
        } else if (option.completion == Completion::Text) {
            line += " -f";
        } else {
            line += " -F";
        }
    }
    return line + "\n";
}

// The first declaration turns file names off for the whole command, so a free-text argument needs
// no line of its own and file arguments ask for them with -F.
std::string Fish() {
    std::string script =
        "# fish completion for reuso-inspect, made from its command table\n"
        "complete -c reuso-inspect -f\n";
    for (const CommandSpec* command : Listed()) {
        script += "complete -c reuso-inspect -n __fish_use_subcommand -a " + command->name +
                  " -d " + FishText(command->summary) + "\n";
    }
    for (const OptionSpec& option : GlobalOptions()) {
        script += FishOption(option, "");
    }
    for (const CommandSpec* command : Listed()) {
        // Ties what follows to command lines where this command has already been typed.
        const std::string condition = " -n '__fish_seen_subcommand_from " + command->name + "'";
        for (const OptionSpec& option : command->options) {
            script += FishOption(option, condition);
        }
        for (const ArgumentSpec& argument : command->arguments) {
            if (argument.completion == Completion::Files) {
                script += "complete -c reuso-inspect" + condition + " -F\n";
            } else if (argument.completion == Completion::Choices) {
                script += "complete -c reuso-inspect" + condition + " -a " +
                          FishText(Joined(argument.choices)) + "\n";
            } else if (argument.completion == Completion::Commands) {
                script += "complete -c reuso-inspect" + condition + " -a " +
                          FishText(Joined(CommandNames())) + "\n";
            }
        }
    }
    return script;
}

}  // namespace

// Any name other than "zsh" and "fish" gets the bash script, so a new shell needs its own branch
// here as well as an entry in kCompletionShells.
std::string CompletionScript(const std::string& shell) {
    return shell == "zsh" ? Zsh() : shell == "fish" ? Fish() : Bash();
}

}  // namespace ReusoInspect
