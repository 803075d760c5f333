#pragma once
// The inspector's command line, read by the command table (CommandTable.h): "reuso-inspect
// [GLOBAL OPTIONS] COMMAND [ARGUMENTS]", the global options accepted before or after the command
// and listed in every command's help. --version and --help anywhere; "help [COMMAND]",
// "completion SHELL" and the manual page are answered here. What cannot be read is one line
// starting "reuso-inspect:" that names the word and, for a misspelled command, option or choice,
// the nearest that exist (NearestNames.h), then a hint to the help.

#include <optional>

#include "Options.h"

namespace ReusoInspect {

class CommandLine {
public:
    // The options of the command line; nothing when the command line was answered already
    // (help, --version, completion, the manual page) or cannot be read, with exitStatus what
    // the process returns (0, or 2 after the error and the hint).
    static std::optional<Options> Parse(int argc, char** argv, int& exitStatus);
};

}  // namespace ReusoInspect
