// Decoding of managed part-file names.

#include "host/managedserver/ManagedPartName.h"
#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"
#include "host/reusecore/ReuseCore.h"

namespace {
constexpr const char* DecodeName = "REUSO_QUARN_decode_cli_part_file";
namespace ManagedPartName = Vantor::Reference::Server::ManagedPartName;
}  // namespace

int REUSO_QUARN_decode_cli_part_file(const char* cliName, char** partName) {
    Vantor::Reference::HostCalls::Count(DecodeName);
    // Checked first, since the next step already writes through partName.
    if (partName == nullptr) {
        return 1;
    }
    *partName = nullptr;
    // A null cliName takes the same way as a text that does not decode: code 1, with *partName
    // already null.
    const auto decoded = cliName ? ManagedPartName::Decode(cliName) : std::nullopt;
    if (!decoded) {
        return 1;
    }
    *partName = SM_string_copy(decoded->c_str());
    // A copy that came back null counts as failure, so 0 comes only with a text the caller must
    // release.
    return *partName == nullptr ? 1 : 0;
}

Vantor::UString REUSO_QUARN_decode_cli_part_file(const Vantor::UString& cliName) {
    Vantor::Reference::HostCalls::Count(DecodeName);
    return Vantor::UString(ManagedPartName::Decode(cliName.utf8()).value_or(std::string()));
}
