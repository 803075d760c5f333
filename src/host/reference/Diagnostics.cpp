/*
 * Collects displays and assertion reports in the order they are recorded, in one process-wide
 * record that is read back by reference. A separate map leads from a decoded text to its code.
 */
#include "host/reference/Diagnostics.h"

#include <map>
#include <utility>

namespace Vantor::Reference {

namespace {
struct Records {
    std::vector<Display> displays;
    std::vector<AssertionReport> assertions;
    std::map<std::string, int> decodedTexts;
};
Records& TheRecords() {
    static auto* records = new Records();
    return *records;
}
}  // namespace

void Diagnostics::RecordDisplay(Display display) {
    TheRecords().displays.push_back(std::move(display));
}

void Diagnostics::RecordAssertion(AssertionReport report) {
    TheRecords().assertions.push_back(std::move(report));
}

void Diagnostics::RememberDecodedText(int code, const std::string& text) {
    // When two codes decode to the same text, the later one replaces the earlier.
    TheRecords().decodedTexts[text] = code;
}

int Diagnostics::CodeOfDecodedText(const std::string& text) {
    const auto found = TheRecords().decodedTexts.find(text);
    return found == TheRecords().decodedTexts.end() ? 0 : found->second;
}

const std::vector<Display>& Diagnostics::Displays() {
    return TheRecords().displays;
}

const std::vector<AssertionReport>& Diagnostics::Assertions() {
    return TheRecords().assertions;
}

// The decoded texts are kept, so CodeOfDecodedText still answers for them afterwards.
void Diagnostics::Clear() {
    TheRecords().displays.clear();
    TheRecords().assertions.clear();
}

}  // namespace Vantor::Reference
