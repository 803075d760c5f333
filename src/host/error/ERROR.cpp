/*
 * Turns error codes into thrown exceptions and remembers their texts. Each raising function builds
 * a message, from the catalogue or from a printf format, and gives it to Raise, which stores it
 * under the code before it throws. ERROR_decode later prefers that stored text to the catalogue's.
 * ERROR_assertion_failed goes another way: it hands its message to Diagnostics and returns.
 */
#include "host/error/ERROR.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>

#include "host/error/MessageCatalogue.h"
#include "host/reference/Diagnostics.h"
#include "host/reference/HostCalls.h"

namespace {

// Formats in two passes, the first to measure and the second to write. A null format, an empty
// result and a formatting error all give an empty text.
std::string FormatVarargs(const char* format, va_list arguments) {
    if (format == nullptr) {
        return {};
    }
    // Measuring uses up the list it reads, so it works on a copy and leaves the arguments unread
    // for the second pass.
    va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string CatalogueText(int code) {
    const char* text = Vantor::Error::MessageCatalogue::Find(code);
    return text ? text : "Unknown error " + std::to_string(code) + ".";
}

// The message of the latest error raised with each code, so that the text shown
// for a code carries the arguments it was raised with (the file name, ...).
std::map<int, std::string>& LatestMessages() {
    static auto* messages = new std::map<int, std::string>();
    return *messages;
}

[[noreturn]] void Raise(const char* sourceFile, int sourceLine, int code, std::string message,
                        bool fatal) {
    // Copied, not moved, because the exception below needs the same text. An earlier message of
    // this code is replaced.
    LatestMessages()[code] = message;
    throw Vantor::Error::Exception(code, std::move(message), sourceFile, sourceLine, fatal);
}

}  // namespace

void ERROR_raise(const char* sourceFile, int sourceLine, int code) {
    Vantor::Reference::HostCalls::Count<"ERROR_raise">();
    Raise(sourceFile, sourceLine, code, CatalogueText(code), false);
}

void ERROR_raise(const char* sourceFile, int sourceLine, int code, const char* format, ...) {
    Vantor::Reference::HostCalls::Count<"ERROR_raise">();
    va_list arguments;
    va_start(arguments, format);
    std::string message = FormatVarargs(format, arguments);
    // Has to come before Raise, which leaves by throwing, so nothing after it would run.
    va_end(arguments);
    Raise(sourceFile, sourceLine, code, std::move(message), false);
}

void ERROR_raise_fatal(const char* sourceFile, int sourceLine, int code) {
    Vantor::Reference::HostCalls::Count<"ERROR_raise_fatal">();
    Raise(sourceFile, sourceLine, code, CatalogueText(code), true);
}

Vantor::UString ERROR_decode(int code) {
    Vantor::Reference::HostCalls::Count<"ERROR_decode">();
    const auto latest = LatestMessages().find(code);
    std::string text = latest != LatestMessages().end() ? latest->second : CatalogueText(code);
    Vantor::Reference::Diagnostics::RememberDecodedText(code, text);
    return Vantor::UString(std::move(text));
}

void ERROR_assertion_failed(const char* sourceFile, int sourceLine, const char* format, ...) {
    Vantor::Reference::HostCalls::Count<"ERROR_assertion_failed">();
    va_list arguments;
    va_start(arguments, format);
    std::string message = FormatVarargs(format, arguments);
    va_end(arguments);
    Vantor::Reference::Diagnostics::RecordAssertion(
        {sourceFile ? sourceFile : "", sourceLine, std::move(message)});
}
