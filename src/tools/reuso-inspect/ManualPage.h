#pragma once
// The inspector's manual page (roff, section 1), made from the command table (CommandTable.h)
// like --help and the completion scripts: synopsis, description, global options, each command
// with its arguments and options, exit status, environment and files. The build writes it and
// `make install` installs it into share/man/man1.

#include <string>

namespace ReusoInspect {

std::string ManualPage(const std::string& version);

}  // namespace ReusoInspect
