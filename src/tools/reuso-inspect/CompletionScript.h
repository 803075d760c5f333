#pragma once
// "reuso-inspect completion bash|zsh|fish": a script that teaches the shell the inspector's
// commands, their options and arguments and the global options, with each option's value
// completed as the command table says (file or folder names, the choices, nothing for free
// text). Made from the command table (CommandTable.h), like --help and the manual page.

#include <string>

namespace ReusoInspect {

// The script for shell ("bash", "zsh" or "fish"; CommandLine accepts no other).
std::string CompletionScript(const std::string& shell);

}  // namespace ReusoInspect
