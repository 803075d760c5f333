#pragma once
// The one table `make bench` prints: each row a ratio of two benchmarks of the same run (or a
// counter of one, or the exponent fitted to one benchmark over its sizes), with its target
// and whether the run met it. Rows name benchmarks as Google Benchmark names them
// ("Function/argument/...").

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace ReusoBench {

// What one benchmark measured: the real time of an iteration and its counters, the median
// of its repetitions when it repeated.
struct Measured {
    double seconds = 0;
    std::map<std::string, double> counters;

    // One repetition more.
    void Add(double repetitionSeconds, const std::map<std::string, double>& repetitionCounters);

private:
    std::vector<double> times;
    std::map<std::string, std::vector<double>> counterValues;
};

using Results = std::map<std::string, Measured>;

struct Row {
    enum class Kind {
        TimeRatio,      // numerator's time over denominator's time
        SpeedRatio,     // denominator's time over numerator's time (how fast, relatively)
        CounterRatio,   // numerator's counter over the same benchmark's second counter
        Counter,        // one counter of the numerator
        RatioCounter,   // one counter of the numerator that is a ratio itself, shown as one
        FittedExponent  // the exponent of time against size over the numerator's sizes; with
                        // a denominator, of the time per the denominator's time at each size
    };
    enum class Goal { AtMost, AtLeast, Equal };

    std::string section;
    std::string label;
    Kind kind;
    std::string numerator;    // a benchmark name; for FittedExponent its prefix before "/size"
    std::string denominator;  // a benchmark name or, for counter rows, a counter; for
                              // FittedExponent empty or a prefix as the numerator's
    std::string counter;      // the counter of Counter, RatioCounter and CounterRatio rows
    Goal goal;
    double target;  // for FittedExponent ignored: the target is n log n over the same sizes
                    // (log n, the growth n log n has beyond n, with a denominator)
    std::vector<long> sizes = {};  // FittedExponent only
};

// The rows in the order they are printed.
const std::vector<Row>& TableRows();

// Prints the table; the number of rows that missed their target or could not be measured.
int PrintTable(const std::vector<Row>& rows, const Results& results);

}  // namespace ReusoBench
