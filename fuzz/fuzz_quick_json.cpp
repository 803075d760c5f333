// The snapshot's quick JSON parse against nlohmann-json's own on any bytes, read in pieces
// of the size the input's first byte gives: wherever the quick parse reads the text to its
// end, its events are exactly those sax_parse gives.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "support/JsonEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = data[0] % 8 == 0 ? size : data[0] % 8;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto quick = ReusoTest::QuickParseEvents(text, piece);
    if (!quick) {
        return 0;
    }
    ReusoFuzz::Require(*quick == ReusoTest::FullParseEvents(text),
                       "the quick parse's events are not nlohmann-json's for the text it read");
    return 0;
}
