#pragma once
// The host's Unicode string. It holds UTF-8 bytes; every comparison and search
// works on those bytes. Case-ignoring operations fold ASCII letters only.
//
// Copies of a text share its bytes: a copy takes one more owner of the text, not the bytes
// again, so the many tables that keep one path each (the caches of an application, the
// host's records) hold it once. A text changed while it is shared gets bytes of its own;
// the others keep theirs. What utf8() refers to lives as long as some copy of the text does
// and is not changed, as with a string of one's own.

#include <atomic>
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
    UString(std::string utf8) : shared(Shared::Of(std::move(utf8))) {}  // NOLINT
    UString(std::string_view utf8) : UString(std::string(utf8)) {}      // NOLINT

    UString(const UString& other) noexcept : shared(other.shared) { Shared::Own(shared); }
    UString(UString&& other) noexcept : shared(std::exchange(other.shared, nullptr)) {}
    UString& operator=(UString other) noexcept {
        std::swap(shared, other.shared);
        return *this;
    }
    ~UString() { Shared::Release(shared); }

    bool empty() const { return shared == nullptr; }
    size_type length() const { return utf8().size(); }
    const char* utf8_str() const { return utf8().c_str(); }
    const std::string& utf8() const { return shared != nullptr ? shared->text : EmptyText(); }

    // Byte position of the first occurrence of what at or after position, or npos.
    size_type find(const UString& what, size_type position = 0) const;
    bool starts_with(const UString& prefix) const;
    bool equal_i(const UString& other) const;

    UString& operator+=(const UString& other);
    friend UString operator+(UString left, const UString& right) { return left += right; }
    friend bool operator==(const UString& left, const UString& right) {
        return left.shared == right.shared || left.utf8() == right.utf8();
    }

    // Text in the locale's encoding; the host's locale is UTF-8, so the bytes are taken as they
    // are.
    static UString from_locale(const char* localeText);

    // printf-like formatting: %U takes a UString, %s a character text (or UString),
    // %d and %i an integer, %u an unsigned integer, %% a percent sign. A directive
    // without a matching argument is written as it stands.
    template <typename... Args>
    static UString format(const UString& pattern, const Args&... args);

    static std::size_t hash_value(const UString& text);

    // Unsigned bytes, then length (char_traits<char> compares bytes as unsigned). Copies of
    // one text order as equal without their bytes being read.
    struct BytewiseComparator {
        bool operator()(const UString& left, const UString& right) const {
            return left.shared != right.shared && left.utf8() < right.utf8();
        }
    };
    // The order of NoCaseOrder::Compare.
    struct BytewiseComparatorNoCase {
        bool operator()(const UString& left, const UString& right) const {
            return left.shared != right.shared &&
                   NoCaseOrder::Compare(left.utf8(), right.utf8()) < 0;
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

    // The bytes of a text and how many UStrings hold them. Never empty: the empty text is
    // held by none.
    struct Shared {
        std::string text;
        std::atomic<std::size_t> owners{1};

        static Shared* Of(std::string text);  // null for the empty text
        static void Own(Shared* shared) {
            if (shared != nullptr) {
                shared->owners.fetch_add(1, std::memory_order_relaxed);
            }
        }
        static void Release(Shared* shared) {
            if (shared != nullptr && shared->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                delete shared;
            }
        }
    };
    static const std::string& EmptyText();

    Shared* shared = nullptr;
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
