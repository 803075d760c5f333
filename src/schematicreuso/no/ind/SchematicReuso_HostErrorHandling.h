#pragma once
// The host's error convention at an operation's edge: an exception becomes a
// host error (a non-host exception is wrapped as a Severe error), takes the
// operation's source location and is passed on when it must be; otherwise the
// caller shows it. ReportHostError does all of it with the user-interface
// framework's error display and returns the error's code.

#include <exception>
#include <memory>

#include "host/error/Exception.h"

namespace Vantor::SchematicReuso {

// The host error for an exception caught at sourceFile:sourceLine; rethrows it
// when the error says it must be passed on.
std::unique_ptr<Error::Exception> TakeOverHostError(const std::exception& error,
                                                    const char* sourceFile, int sourceLine);

// Shows code and its decoded text through the error display (modal).
void ShowHostError(int code);

// TakeOverHostError, then ShowHostError of the error's code; returns that code. While a
// ReportingOncePerCause lives, an error whose code and text were shown already is not
// shown again (its code is still returned).
int ReportHostError(const std::exception& error, const char* sourceFile, int sourceLine);

// One reading of the application data: the readers of the configuration read one file
// more than once (the managed library configuration is also the schematic one), and a
// person is told of each fault once. Scopes nest; the outermost one starts afresh.
class ReportingOncePerCause {
public:
    ReportingOncePerCause();
    ~ReportingOncePerCause();
    ReportingOncePerCause(const ReportingOncePerCause&) = delete;
    ReportingOncePerCause& operator=(const ReportingOncePerCause&) = delete;
};

}  // namespace Vantor::SchematicReuso
