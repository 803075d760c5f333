#pragma once
// reuso-inspect upgrade FILE [-o OUT | --in-place]: writes an older-format managed library
// configuration in the current format (ConfigurationUpgrade.h) to OUT, over FILE (keeping the
// original as FILE.bak, which must not exist yet) or to standard output, and lists on
// standard error, "FILE:LINE: note: ...", what could not be carried over. With --json one
// document says where the file went and what the notes are (the text then needs -o or
// --in-place). Exit status: 0 upgraded; 1 FILE is in the current format already; 2 it could
// not be done (FILE missing, unreadable, not well-formed or no managed library configuration,
// with its line; an output that cannot be written; -o with --in-place).

#include "Options.h"

namespace ReusoInspect {

int RunUpgrade(const Options& options);

}  // namespace ReusoInspect
