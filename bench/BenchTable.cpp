/*
 * Turns the medians collected per benchmark into a printed table that compares each row with its
 * target. Repetitions are added first, and every added repetition refreshes the medians. Printing
 * then looks each row's benchmarks up by exact name, reduces them to one number, compares it with
 * the target and formats both. A missing measurement travels through these steps as an empty
 * optional and ends as an unmet row rather than an error. For fitted rows the target itself is
 * computed along with the value, so evaluation has to come before comparison and formatting.
 */
#include "BenchTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Median.h"

namespace ReusoBench {

namespace {

// Least-squares slope of log(y) against log(x).
double FittedSlope(const std::vector<double>& x, const std::vector<double>& y) {
    double meanX = 0;
    double meanY = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        meanX += std::log(x[i]) / static_cast<double>(x.size());
        meanY += std::log(y[i]) / static_cast<double>(y.size());
    }
    double covariance = 0;
    double variance = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        covariance += (std::log(x[i]) - meanX) * (std::log(y[i]) - meanY);
        variance += (std::log(x[i]) - meanX) * (std::log(x[i]) - meanX);
    }
    return covariance / variance;
}

const Measured* Find(const Results& results, const std::string& name) {
    const auto found = results.find(name);
    return found == results.end() ? nullptr : &found->second;
}

std::optional<double> CounterOf(const Measured* measured, const std::string& counter) {
    if (measured == nullptr) {
        return std::nullopt;
    }
    const auto found = measured->counters.find(counter);
    return found == measured->counters.end() ? std::nullopt : std::optional(found->second);
}

// The exponent of the numerator's time over its sizes (per the denominator's time at each
// size, when the row has one), and n log n's over the same sizes (log n's with a denominator).
std::optional<std::pair<double, double>> Exponents(const Row& row, const Results& results) {
    std::vector<double> sizes;
    std::vector<double> times;
    std::vector<double> allowed;
    for (long size : row.sizes) {
        // Must match the reported name exactly: prefix "Sort" and size 1000 look up "Sort/1000".
        const std::string at = "/" + std::to_string(size);
        const Measured* measured = Find(results, row.numerator + at);
        // One missing or zero time drops the whole fit, because both slopes must cover the same
        // sizes and a logarithm needs a positive time.
        if (measured == nullptr || measured->seconds <= 0) {
            return std::nullopt;
        }
        double time = measured->seconds;
        const double n = static_cast<double>(size);
        if (!row.denominator.empty()) {
            const Measured* bare = Find(results, row.denominator + at);
            if (bare == nullptr || bare->seconds <= 0) {
                return std::nullopt;
            }
            time /= bare->seconds;
        }
        sizes.push_back(n);
        times.push_back(time);
        // Fitting the allowed growth over the same sizes gives a comparable exponent: for sizes 10
        // and 100, n log n yields about 1.30 and log n about 0.30. Sizes must exceed 1, as the fit
        // takes the logarithm of these values again.
        allowed.push_back(row.denominator.empty() ? n * std::log(n) : std::log(n));
    }
    return std::pair(FittedSlope(sizes, times), FittedSlope(sizes, allowed));
}

// Writes target only when a fit succeeds; otherwise the caller's value stays. An empty result
// means the row could not be measured.
std::optional<double> Value(const Row& row, const Results& results, double& target) {
    const Measured* numerator = Find(results, row.numerator);
    switch (row.kind) {
        case Row::Kind::TimeRatio:
        case Row::Kind::SpeedRatio: {
            const Measured* denominator = Find(results, row.denominator);
            if (numerator == nullptr || denominator == nullptr || numerator->seconds <= 0 ||
                denominator->seconds <= 0) {
                return std::nullopt;
            }
            // With 2 s for the numerator and 6 s for the denominator, TimeRatio gives 0.33 and
            // SpeedRatio 3.
            return row.kind == Row::Kind::TimeRatio ? numerator->seconds / denominator->seconds
                                                    : denominator->seconds / numerator->seconds;
        }
        case Row::Kind::CounterRatio: {
            const auto top = CounterOf(numerator, row.counter);
            // Here the denominator field names a second counter of the numerator's benchmark, not
            // another benchmark.
            const auto bottom = CounterOf(numerator, row.denominator);
            if (!top || !bottom || *bottom == 0) {
                return std::nullopt;
            }
            return *top / *bottom;
        }
        case Row::Kind::Counter:
        case Row::Kind::RatioCounter:
            return CounterOf(numerator, row.counter);
        case Row::Kind::FittedExponent: {
            const auto exponents = Exponents(row, results);
            if (!exponents) {
                return std::nullopt;
            }
            target = exponents->second;
            return exponents->first;
        }
    }
    return std::nullopt;
}

// Compares unrounded values, so 1.004 misses an at-most target of 1 although both print as 1.00x.
bool Meets(Row::Goal goal, double value, double target) {
    switch (goal) {
        case Row::Goal::AtMost:
            return value <= target;
        case Row::Goal::AtLeast:
            return value >= target;
        case Row::Goal::Equal:
            return value == target;
    }
    return false;
}

std::string Format(const Row& row, double value) {
    char text[32];
    if (row.kind == Row::Kind::FittedExponent) {
        std::snprintf(text, sizeof text, "n^%.2f", value);
    } else if (row.kind == Row::Kind::Counter) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.2fx", value);
    }
    return text;
}

std::string TargetText(const Row& row, double target) {
    const char* sign = row.goal == Row::Goal::AtMost    ? "<="
                       : row.goal == Row::Goal::AtLeast ? ">="
                                                        : "=";
    if (row.kind == Row::Kind::FittedExponent) {
        const char* allowed = row.denominator.empty() ? " n log n (" : " log n (";
        return std::string(sign) + allowed + Format(row, target) + ")";
    }
    return std::string(sign) + " " + Format(row, target);
}

}  // namespace

void Measured::Add(double repetitionSeconds,
                   const std::map<std::string, double>& repetitionCounters) {
    times.push_back(repetitionSeconds);
    seconds = Median(times);
    for (const auto& [name, value] : repetitionCounters) {
        std::vector<double>& values = counterValues[name];
        values.push_back(value);
        // Each counter has its own median, so the counters and the time shown may come from
        // different repetitions.
        counters[name] = Median(values);
    }
}

int PrintTable(const std::vector<Row>& rows, const Results& results) {
    int missed = 0;
    std::string section;
    std::printf("\n%-78s %-22s %-10s %s\n", "Row", "Target", "Measured", "Met");
    for (const Row& row : rows) {
        // Rows of one section must be adjacent, or its heading is printed again.
        if (row.section != section) {
            section = row.section;
            std::printf("\n%s\n", section.c_str());
        }
        // A copy, because evaluating a fitted row replaces the target while the row itself is
        // const.
        double target = row.target;
        const std::optional<double> value = Value(row, results, target);
        const bool met = value && Meets(row.goal, *value, target);
        // Unmeasured rows count as missed too.
        missed += met ? 0 : 1;
        std::printf("  %-76s %-22s %-10s %s\n", row.label.c_str(), TargetText(row, target).c_str(),
                    value ? Format(row, *value).c_str() : "(not run)",
                    value ? (met ? "yes" : "NO") : "NO");
    }
    std::printf("\n%zu rows, %d not met\n", rows.size(), missed);
    return missed;
}

}  // namespace ReusoBench
