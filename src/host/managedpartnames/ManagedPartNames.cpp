// The managed server's part-name services over the model's own text forms.

#include "host/managedpartnames/ManagedPartNames.h"

#include <optional>
#include <string>
#include <string_view>

#include "host/managedserver/ManagedPartName.h"
#include "host/memory/SM.h"
#include "host/reference/HostCalls.h"
#include "host/text/STR.h"

namespace {

namespace ManagedPartName = Vantor::Reference::Server::ManagedPartName;
using Vantor::Reference::HostCalls;
using NameBuffer = char[BRIXMGR_name_buffer_size];

std::optional<std::string> Decoded(const char* cliName) {
    return cliName != nullptr ? ManagedPartName::Decode(cliName) : std::nullopt;
}

// Hands text out newly allocated; on failure *out is null and the result non-zero.
int HandOut(const std::optional<std::string>& text, char** out) {
    if (out == nullptr) {
        return 1;
    }
    *out = text ? SM_string_copy(text->c_str()) : nullptr;
    return *out == nullptr ? 1 : 0;
}

// The longest prefix of text that fits a buffer with its terminator and ends on a whole
// UTF-8 character, so a truncated value is still valid text.
std::string_view FittingPrefix(std::string_view text) {
    std::size_t length = std::min(text.size(), BRIXMGR_name_buffer_size - 1);
    const auto isContinuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    if (length < text.size()) {
        while (length > 0 && isContinuation(length)) {
            --length;
        }
    }
    return text.substr(0, length);
}

void Write(NameBuffer& buffer, std::string_view text) {
    const std::string_view fitting = FittingPrefix(text);
    STR_snprintf(buffer, sizeof buffer, "%.*s", static_cast<int>(fitting.size()), fitting.data());
}

}  // namespace

bool BRIXMGR_is_hookup_full_name(const char* name) {
    HostCalls::Count<"BRIXMGR_is_hookup_full_name">();
    return Decoded(name).has_value();
}

int BRIXMGR_convert_name_to_cli(const char* partName, char** cliName) {
    HostCalls::Count<"BRIXMGR_convert_name_to_cli">();
    return HandOut(partName != nullptr ? ManagedPartName::Encode(partName) : std::nullopt, cliName);
}

int BRIXMGR_decode_cli_part_file(const char* cliName, char** partName) {
    HostCalls::Count<"BRIXMGR_decode_cli_part_file">();
    return HandOut(Decoded(cliName), partName);
}

int BRIXMGR_decode_part_filename(const char* fileName, NameBuffer& partName, NameBuffer& itemId,
                                 NameBuffer& revision, NameBuffer& database) {
    HostCalls::Count<"BRIXMGR_decode_part_filename">();
    for (NameBuffer* buffer : {&partName, &itemId, &revision, &database}) {
        (*buffer)[0] = '\0';
    }
    const std::optional<std::string> decoded = Decoded(fileName);
    if (!decoded) {
        return 1;
    }
    // A part name holds exactly one '/'; what precedes it in the file name is "@DATABASE/".
    const std::string_view part = *decoded;
    const std::size_t slash = part.find('/');
    const std::string_view prefix(fileName, std::string_view(fileName).size() - part.size());
    Write(partName, part);
    Write(itemId, part.substr(0, slash));
    Write(revision, part.substr(slash + 1));
    Write(database, prefix.substr(1, prefix.size() - 2));
    return 0;
}
