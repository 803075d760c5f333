#pragma once
// Host errors. A host error carries a code, a message and the source location
// where it was raised or last handled. Handlers catch std::exception at an
// operation's edge, turn it into a host error with Severe::Convert, and either
// pass it on (ShouldRethrow) or show it and return its code.

#include <exception>
#include <memory>
#include <string>

namespace Vantor::Error {

class Exception : public std::exception {
public:
    Exception(int code, std::string message, const char* sourceFile, int sourceLine,
              bool fatal = false);
    ~Exception() override;

    int askCode() const { return code; }
    const std::string& askMessage() const { return message; }
    const std::string& askSourceFile() const { return sourceFile; }
    int askSourceLine() const { return sourceLine; }
    const char* what() const noexcept override { return message.c_str(); }

    // Records where a handler took the error over.
    void SetSourceLocation(const char* file, int line);
    // True only for an error raised as fatal: the handler must pass it on.
    bool ShouldRethrow() const { return fatal; }
    // Throws this error again with its dynamic type.
    [[noreturn]] virtual void Rethrow() const;
    virtual std::unique_ptr<Exception> Clone() const;

private:
    int code;
    std::string message;
    std::string sourceFile;
    int sourceLine;
    bool fatal;
};

// An error that did not come from the host (a standard exception, an unknown
// throw) wrapped as a host error with code SevereCode.
class Severe : public Exception {
public:
    static constexpr int SevereCode = 4700001;

    Severe(std::string message, const char* sourceFile, int sourceLine);

    // The host error itself when the exception is one, else a Severe error
    // holding the exception's text.
    static std::unique_ptr<Exception> Convert(const std::exception& error);
    [[noreturn]] void Rethrow() const override;
    std::unique_ptr<Exception> Clone() const override;
};

}  // namespace Vantor::Error
