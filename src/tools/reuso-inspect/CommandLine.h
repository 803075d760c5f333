#pragma once
// The inspector's command line: "reuso-inspect [GLOBAL OPTIONS] COMMAND [ARGUMENTS]", the
// global options (--profile, --json, --keep-files, --plugin, --inspection) accepted before
// or after the command and listed in every command's help, --version, and a named error
// for a command that does not exist.

#include <optional>

#include "Options.h"

namespace ReusoInspect {

class CommandLine {
public:
    // The options of the command line; nothing when the command line was answered already
    // (--help, --version) or cannot be read, with exitStatus what the process returns (0,
    // or 2 after a one-line error and a hint to --help).
    static std::optional<Options> Parse(int argc, char** argv, int& exitStatus);
};

}  // namespace ReusoInspect
