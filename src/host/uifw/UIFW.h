#pragma once
// The host's user-interface framework as the plug-in uses it: an error display
// and a message display.

#include "host/core/UString.h"

namespace Vantor::UIFW {

class UserInterfaceFramework {
public:
    virtual ~UserInterfaceFramework() = default;
    // Shows an error with its code and text; modal asks the user to acknowledge it.
    virtual void DisplayError(int code, const UString& text, bool modal);
    // Shows an informational message.
    virtual void DisplayMessage(const UString& text, bool modal);
};

}  // namespace Vantor::UIFW

// The framework of the running host; never null.
Vantor::UIFW::UserInterfaceFramework* UIFW_ask_uifw();
