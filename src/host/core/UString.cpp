/*
 * Implements the parts of the string that are not inline: making the shared bytes, searching,
 * appending, hashing, collating and formatting. The empty text is a null pointer throughout, and
 * reads go through utf8(), which turns that null into a static empty string. Formatting first
 * reduces arguments to tagged values in the header's templates, then FormatArguments walks the
 * pattern and AppendArgument writes each one.
 */
#include "host/core/UString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <locale>

namespace Vantor {

namespace {

// Appends one directive's argument; returns false when the directive is not one of ours.
bool AppendArgument(std::string& out, char directive, const UString::FormatArgument& argument) {
    using Kind = UString::FormatArgument::Kind;
    switch (directive) {
        case 'U':
        case 's':
            if (argument.kind == Kind::Text) {
                out += argument.text;
                return true;
            }
            return false;
        case 'd':
        case 'i':
            if (argument.kind == Kind::Signed) {
                out += std::to_string(argument.signedValue);
                return true;
            }
            if (argument.kind == Kind::Unsigned) {
                out += std::to_string(argument.unsignedValue);
                return true;
            }
            return false;
        case 'u':
            if (argument.kind == Kind::Unsigned) {
                out += std::to_string(argument.unsignedValue);
                return true;
            }
            if (argument.kind == Kind::Signed) {
                // A negative value wraps as in C: -1 is written as 18446744073709551615 with a
                // 64-bit long long.
                out += std::to_string(static_cast<unsigned long long>(argument.signedValue));
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace

UString::UString(const char* utf8) : UString(utf8 ? std::string(utf8) : std::string()) {}

// Takes exactly length bytes, zero bytes included; with a null pointer the length is ignored.
UString::UString(const char* utf8, size_type length)
    : UString(utf8 ? std::string(utf8, length) : std::string()) {}

// Null for empty text is what empty() relies on. A new block starts with one owner, its creator,
// so no Own call is needed.
UString::Shared* UString::Shared::Of(std::string text) {
    return text.empty() ? nullptr : new Shared{std::move(text)};
}

const std::string& UString::EmptyText() {
    static const std::string empty;
    return empty;
}

UString::size_type UString::find(const UString& what, size_type position) const {
    const std::size_t found = utf8().find(what.utf8(), position);
    return found == std::string::npos ? npos : found;
}

bool UString::starts_with(const UString& prefix) const {
    // compare cuts the range at the end of the text, so "ab" against the prefix "abc" is simply
    // unequal and does not throw.
    return utf8().compare(0, prefix.length(), prefix.utf8()) == 0;
}

bool UString::equal_i(const UString& other) const {
    // Folding never changes a length, so unequal lengths settle it without reading the bytes.
    return length() == other.length() && NoCaseOrder::Compare(utf8(), other.utf8()) == 0;
}

// A text held by this UString alone grows in place, so that a text built piece by piece is
// not copied at each piece; a shared one is joined into bytes of its own.
UString& UString::operator+=(const UString& other) {
    if (other.empty()) {
        return *this;
    }
    if (empty()) {
        // Shares the other text's bytes instead of copying them.
        return *this = other;
    }
    // The acquire pairs with the release in Shared::Release, so a former owner's reads are
    // finished before the bytes change.
    if (shared->owners.load(std::memory_order_acquire) == 1) {
        shared->text += other.utf8();
        return *this;
    }
    std::string joined;
    joined.reserve(length() + other.length());
    joined.append(utf8()).append(other.utf8());
    return *this = UString(std::move(joined));
}

UString UString::from_locale(const char* localeText) {
    return UString(localeText);
}

// Case counts, in line with operator==; texts equal only under equal_i usually hash differently.
std::size_t UString::hash_value(const UString& value) {
    // FNV-1a over the bytes: stable across runs and builds.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : value.utf8()) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool UString::CollatingComparator::operator()(const UString& left, const UString& right) const {
    // Reads the global locale at each call, so changing it while an ordered container uses this
    // comparator can break the container's order.
    const std::locale global;
    const auto& collate = std::use_facet<std::collate<char>>(global);
    const std::string& leftText = left.utf8();
    const std::string& rightText = right.utf8();
    const char* a = leftText.data();
    const char* b = rightText.data();
    return collate.compare(a, a + leftText.size(), b, b + rightText.size()) < 0;
}

UString UString::FormatArguments(const UString& pattern, const FormatArgument* arguments,
                                 size_type count) {
    const std::string& in = pattern.utf8();
    std::string out;
    out.reserve(in.size());
    size_type next = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%' || i + 1 == in.size()) {
            out += in[i];
            continue;
        }
        const char directive = in[i + 1];
        if (directive == '%') {
            out += '%';
            ++i;
            continue;
        }
        // An argument is used up only when its directive fits. The pattern "%d-%x-%U" with 5 and
        // "a" gives "5-%x-a": the unknown %x is copied and "a" waits for %U. Surplus arguments are
        // dropped.
        if (next < count && AppendArgument(out, directive, arguments[next])) {
            ++next;
            ++i;
            continue;
        }
        out += in[i];
    }
    return UString(std::move(out));
}

std::ostream& operator<<(std::ostream& stream, const UString& text) {
    return stream << text.utf8();
}

}  // namespace Vantor
