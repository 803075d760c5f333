/*
 * Carries host errors between handlers without losing their dynamic type. Severe::Convert makes an
 * owned host error from whatever standard exception was caught, and the handler can then relocate,
 * clone or rethrow it through an Exception pointer.
 */
#include "host/error/Exception.h"

#include <utility>

namespace Vantor::Error {

Exception::Exception(int code, std::string message, const char* sourceFile, int sourceLine,
                     bool fatal)
    : code(code),
      message(std::move(message)),
      sourceFile(sourceFile ? sourceFile : ""),
      sourceLine(sourceLine),
      fatal(fatal) {}

Exception::~Exception() = default;

void Exception::SetSourceLocation(const char* file, int line) {
    sourceFile = file ? file : "";
    sourceLine = line;
}

void Exception::Rethrow() const {
    // A throw copies the object by its static type, here Exception. A derived class therefore
    // needs its own Rethrow, and its own Clone, or its part is cut off.
    throw *this;
}

std::unique_ptr<Exception> Exception::Clone() const {
    return std::make_unique<Exception>(*this);
}

Severe::Severe(std::string message, const char* sourceFile, int sourceLine)
    : Exception(SevereCode, std::move(message), sourceFile, sourceLine) {}

std::unique_ptr<Exception> Severe::Convert(const std::exception& error) {
    if (const auto* hostError = dynamic_cast<const Exception*>(&error)) {
        // The clone keeps code, location and fatal flag, so ShouldRethrow answers as it did for
        // the original.
        return hostError->Clone();
    }
    return std::make_unique<Severe>(error.what(), "", 0);
}

void Severe::Rethrow() const {
    throw *this;
}

std::unique_ptr<Exception> Severe::Clone() const {
    return std::make_unique<Severe>(*this);
}

}  // namespace Vantor::Error
