#pragma once
// The files of one host file type directly inside a directory, for the host's own use:
// ReusoUtils::AskNativeFolderContents lists them for applications, and the routing side
// reads its native specification files from them. Counts no host call.

#include <string>
#include <vector>

namespace Vantor::Cavel::Core {

// The names (without the directory) of the regular files in directory whose name ends with
// the extension of fileTypeCode (letter case ignored) and is longer than it, in bytewise
// order. Empty for a directory that does not exist or cannot be read, the empty text and a
// text holding a NUL byte.
std::vector<std::string> FileNamesOfType(const std::string& directory, int fileTypeCode);

}  // namespace Vantor::Cavel::Core
