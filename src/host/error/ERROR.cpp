#include "host/error/ERROR.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/error/MessageCatalogue.h"
#include "host/reference/Diagnostics.h"
#include "host/reference/HostCalls.h"

namespace {

std::string FormatVarargs(const char* format, va_list arguments) {
    if (format == nullptr) {
        return {};
    }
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

}  // namespace

void ERROR_raise(const char* sourceFile, int sourceLine, int code) {
    Vantor::Reference::HostCalls::Count("ERROR_raise");
    throw Vantor::Error::Exception(code, CatalogueText(code), sourceFile, sourceLine);
}

void ERROR_raise(const char* sourceFile, int sourceLine, int code, const char* format, ...) {
    Vantor::Reference::HostCalls::Count("ERROR_raise");
    va_list arguments;
    va_start(arguments, format);
    std::string message = FormatVarargs(format, arguments);
    va_end(arguments);
    throw Vantor::Error::Exception(code, std::move(message), sourceFile, sourceLine);
}

void ERROR_raise_fatal(const char* sourceFile, int sourceLine, int code) {
    Vantor::Reference::HostCalls::Count("ERROR_raise_fatal");
    throw Vantor::Error::Exception(code, CatalogueText(code), sourceFile, sourceLine, true);
}

Vantor::UString ERROR_decode(int code) {
    Vantor::Reference::HostCalls::Count("ERROR_decode");
    return Vantor::UString(CatalogueText(code));
}

void ERROR_assertion_failed(const char* sourceFile, int sourceLine, const char* format, ...) {
    Vantor::Reference::HostCalls::Count("ERROR_assertion_failed");
    va_list arguments;
    va_start(arguments, format);
    std::string message = FormatVarargs(format, arguments);
    va_end(arguments);
    Vantor::Reference::Diagnostics::RecordAssertion(
        {sourceFile ? sourceFile : "", sourceLine, std::move(message)});
}
