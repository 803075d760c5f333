#pragma once
// Base of the managed server's identifiers. An identifier names one object of the
// server, or nothing: callers test IsNull before they use it and rely on nothing else.

namespace Vantor::DataManagement {

class IPlmIdentifier {
public:
    virtual ~IPlmIdentifier() = default;

    // True when the identifier names no object of the server.
    virtual bool IsNull() const = 0;

protected:
    IPlmIdentifier() = default;
    IPlmIdentifier(const IPlmIdentifier&) = default;
    IPlmIdentifier& operator=(const IPlmIdentifier&) = default;
};

}  // namespace Vantor::DataManagement
