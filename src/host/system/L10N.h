#pragma once
// The host's localisation service. A library declares its name once; its texts
// are then looked up by source file name and identifier, falling back to the
// default text the library passes.

#include <string>
#include <vector>

#include "host/core/UString.h"

namespace Vantor::System::L10N {

// Declares a library's name to the localisation service; it is never withdrawn.
class LibraryRegistrant {
public:
    explicit LibraryRegistrant(const char* libraryName);
};

// Called with the localised text before Localize returns it, when given.
using LocalizeCallback = void (*)(const UString& text);

// The localised text of (sourceFile, identifier) in the current language, or
// defaultText when the catalogue has none.
UString Localize(const char* sourceFile, const char* identifier, const char* defaultText,
                 const char* comment, LocalizeCallback callback);

}  // namespace Vantor::System::L10N
