#pragma once
// Ownership of texts and arrays that host services hand out as newly allocated
// memory: released with SM_free when the holder goes, also on an exception.

#include "host/core/UString.h"
#include "host/memory/SM.h"

namespace Vantor::SchematicReuso {

class HostText {
public:
    HostText() = default;
    explicit HostText(char* text) : text(text) {}
    ~HostText() { SM_free(text); }
    HostText(const HostText&) = delete;
    HostText& operator=(const HostText&) = delete;

    // The output argument for a host call that allocates; any earlier text is released.
    char** Out() {
        SM_free(text);
        text = nullptr;
        return &text;
    }
    const char* Get() const { return text; }
    bool IsNull() const { return text == nullptr; }
    // The text read with UString::from_locale; empty for null.
    UString ToUString() const { return text ? UString::from_locale(text) : UString(); }

private:
    char* text = nullptr;
};

// A host-allocated array of texts (one block, released with one SM_free).
class HostTextArray {
public:
    HostTextArray() = default;
    ~HostTextArray() { SM_free(items); }
    HostTextArray(const HostTextArray&) = delete;
    HostTextArray& operator=(const HostTextArray&) = delete;

    int* OutCount() { return &count; }
    char*** Out() {
        SM_free(items);
        items = nullptr;
        count = 0;
        return &items;
    }
    int Count() const { return items ? count : 0; }
    const char* operator[](int index) const { return items[index]; }

private:
    char** items = nullptr;
    int count = 0;
};

}  // namespace Vantor::SchematicReuso
