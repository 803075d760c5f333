#pragma once
// The host's built-in message catalogue: one text for every error code the
// plug-in raises, shows or returns.

#include <map>

namespace Vantor::Error {

class MessageCatalogue {
public:
    // Every code with its text, in code order.
    static const std::map<int, const char*>& Entries();
    // The text of a code, or null when the catalogue does not hold it.
    static const char* Find(int code);
};

}  // namespace Vantor::Error
