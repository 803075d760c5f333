#pragma once
// The host's Unicode string. It holds UTF-8 bytes; every comparison and search
// works on those bytes. Case-ignoring operations fold ASCII letters only.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "host/core/NoCaseOrder.h"

namespace Vantor {

class UString {
public:
    using size_type = std::size_t;
    // The not-found answer of find: all bits set.
    static constexpr size_type npos = static_cast<size_type>(-1);

    UString() = default;
    UString(const char* utf8);  // NOLINT: implicit like the host's; null gives the empty text
    UString(const char* utf8, size_type length);
    UString(std::string utf8) : text(std::move(utf8)) {}  // NOLINT
    UString(std::string_view utf8) : text(utf8) {}        // NOLINT

    bool empty() const { return text.empty(); }
    size_type length() const { return text.size(); }
    const char* utf8_str() const { return text.c_str(); }
    const std::string& utf8() const { return text; }

    // Byte position of the first occurrence of what at or after position, or npos.
    size_type find(const UString& what, size_type position = 0) const;
    bool starts_with(const UString& prefix) const;
    bool equal_i(const UString& other) const;

    UString& operator+=(const UString& other);
    friend UString operator+(UString left, const UString& right) { return left += right; }
    friend bool operator==(const UString&, const UString&) = default;

    // Text in the locale's encoding; the host's locale is UTF-8, so the bytes are taken as they
    // are.
    static UString from_locale(const char* localeText);

    // printf-like formatting: %U takes a UString, %s a character text (or UString),
    // %d and %i an integer, %u an unsigned integer, %% a percent sign. A directive
    // without a matching argument is written as it stands.
    template <typename... Args>
    static UString format(const UString& pattern, const Args&... args);

    static std::size_t hash_value(const UString& text);

    // Unsigned bytes, then length (char_traits<char> compares bytes as unsigned).
    struct BytewiseComparator {
        bool operator()(const UString& left, const UString& right) const {
            return left.text < right.text;
        }
    };
    // The order of NoCaseOrder::Compare.
    struct BytewiseComparatorNoCase {
        bool operator()(const UString& left, const UString& right) const {
            return NoCaseOrder::Compare(left.text, right.text) < 0;
        }
    };
    // Orders by the collation of the global C++ locale (bytewise in the "C" locale).
    struct CollatingComparator {
        bool operator()(const UString& left, const UString& right) const;
    };
    // Hash functor for unordered containers: hash_value with exact equality.
    struct Hash {
        std::size_t operator()(const UString& text) const { return hash_value(text); }
    };

    // One formatting argument, already reduced to its text or number.
    struct FormatArgument {
        enum class Kind { Text, Signed, Unsigned } kind;
        std::string text;
        long long signedValue = 0;
        unsigned long long unsignedValue = 0;
    };

private:
    static UString FormatArguments(const UString& pattern, const FormatArgument* arguments,
                                   size_type count);
    template <typename T>
    static FormatArgument MakeFormatArgument(const T& value);

    std::string text;
};

std::ostream& operator<<(std::ostream& stream, const UString& text);

template <typename T>
UString::FormatArgument UString::MakeFormatArgument(const T& value) {
    using Plain = std::decay_t<T>;
    if constexpr (std::is_same_v<Plain, UString>) {
        return {FormatArgument::Kind::Text, value.utf8()};
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        const char* raw = nullptr;
        if constexpr (std::is_pointer_v<Plain>) {
            raw = value;
            return {FormatArgument::Kind::Text, raw ? std::string(raw) : std::string("(null)")};
        } else {
            return {FormatArgument::Kind::Text, std::string(std::string_view(value))};
        }
    } else if constexpr (std::is_integral_v<Plain> && std::is_signed_v<Plain>) {
        return {FormatArgument::Kind::Signed, {}, static_cast<long long>(value)};
    } else if constexpr (std::is_integral_v<Plain> || std::is_enum_v<Plain>) {
        return {FormatArgument::Kind::Unsigned, {}, 0, static_cast<unsigned long long>(value)};
    } else {
        static_assert(sizeof(T) == 0, "UString::format takes texts and integers");
    }
}

template <typename... Args>
UString UString::format(const UString& pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArguments(pattern, nullptr, 0);
    } else {
        const FormatArgument arguments[] = {MakeFormatArgument(args)...};
        return FormatArguments(pattern, arguments, sizeof...(Args));
    }
}

}  // namespace Vantor

template <>
struct std::hash<Vantor::UString> {
    std::size_t operator()(const Vantor::UString& text) const {
        return Vantor::UString::hash_value(text);
    }
};
