#pragma once
// A temporary switch: a variable holds another value for a stretch of code and
// gets its own value back on every way out, an exception included.

#include <utility>

namespace Vantor::SchematicReuso {

template <typename T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable(variable), saved(std::move(variable)) {
        variable = std::move(value);
    }
    ~ScopedValue() { variable = std::move(saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable;
    T saved;
};

}  // namespace Vantor::SchematicReuso
