#pragma once
// The host's error services: raise a host error, look a code's text up in the
// message catalogue, report a failed internal condition.

#include "host/core/UString.h"
#include "host/error/Exception.h"

// Throws a Vantor::Error::Exception with the code and, when given, the message
// built from the printf format and its arguments; without a format the message
// is the catalogue text of the code.
[[noreturn]] void ERROR_raise(const char* sourceFile, int sourceLine, int code);
[[noreturn]] void ERROR_raise(const char* sourceFile, int sourceLine, int code, const char* format,
                              ...) __attribute__((format(printf, 4, 5)));
// Like ERROR_raise, but the error must be passed on by every handler.
[[noreturn]] void ERROR_raise_fatal(const char* sourceFile, int sourceLine, int code);

// The text of a code: the message of the latest error raised with it (formatted
// with its arguments), else the catalogue text; a code the catalogue does not
// hold gives "Unknown error <code>.".
Vantor::UString ERROR_decode(int code);

// Records a failed internal condition (the message built from the format and
// its arguments) and returns; work goes on.
void ERROR_assertion_failed(const char* sourceFile, int sourceLine, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
