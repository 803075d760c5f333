#pragma once
// The host's attribute descriptors: an attribute's name, its type and, for a text attribute
// with allowed values, the list of those values in the order they were added (duplicates
// kept). Descriptors are values: copies are independent.

#include <vector>

#include "host/core/UString.h"

namespace Vantor::Attr {

enum class Type : int {
    None = 0,
    Integer = 1,
    Real = 2,
    Boolean = 3,
    Text = 4,
    // A text whose value is one of the descriptor's value list.
    TextWithValueList = 5,
};

class Desc {
public:
    Desc(const UString& name, Type type);
    Desc(const Desc& other);
    Desc(Desc&& other) noexcept = default;
    Desc& operator=(const Desc& other) = default;
    Desc& operator=(Desc&& other) noexcept = default;
    ~Desc() = default;

    void AddToValueList(const UString& value);
    UString GetName() const;
    Type GetType() const;
    std::vector<UString> GetValueList() const;

private:
    UString name;
    Type type;
    std::vector<UString> valueList;
};

using DescVector = std::vector<Desc>;

}  // namespace Vantor::Attr
