#pragma once
// The host's form of a native symbol-in-file id, for the host's own components (nothing
// here counts a host call): the file path, a vertical bar, then the object name with "%"
// written "%25" and "|" written "%7C". The id is split at its last vertical bar, so every
// (file, object) pair, empty texts included, splits back exactly.

#include <string>
#include <utility>

namespace Vantor::DiagrammingLibAuthor::SymbolInFileId {

std::string Combine(const std::string& file, const std::string& objectName);
// The file part and the decoded object name; an id without a vertical bar is all file.
std::pair<std::string, std::string> Separate(const std::string& symbolId);

}  // namespace Vantor::DiagrammingLibAuthor::SymbolInFileId
