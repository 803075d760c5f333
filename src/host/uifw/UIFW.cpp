/*
 * Displays nothing itself: errors and messages become records in Diagnostics, told apart by their
 * kind. Callers reach both through the one framework object.
 */
#include "host/uifw/UIFW.h"

#include "host/reference/Diagnostics.h"
#include "host/reference/HostCalls.h"

namespace Vantor::UIFW {

void UserInterfaceFramework::DisplayError(int code, const UString& text, bool modal) {
    Reference::HostCalls::Count<"UIFW::DisplayError">();
    Reference::Diagnostics::RecordDisplay(
        {Reference::Display::Kind::Error, code, text.utf8(), modal});
}

void UserInterfaceFramework::DisplayMessage(const UString& text, bool modal) {
    Reference::HostCalls::Count<"UIFW::DisplayMessage">();
    // A message arrives without a code, so the code is derived from its text.
    Reference::Diagnostics::RecordDisplay({Reference::Display::Kind::Message,
                                           Reference::Diagnostics::CodeOfDecodedText(text.utf8()),
                                           text.utf8(), modal});
}

}  // namespace Vantor::UIFW

Vantor::UIFW::UserInterfaceFramework* UIFW_ask_uifw() {
    Vantor::Reference::HostCalls::Count<"UIFW_ask_uifw">();
    // Built on the first call and shared by all callers, who must not delete it.
    static Vantor::UIFW::UserInterfaceFramework framework;
    return &framework;
}
