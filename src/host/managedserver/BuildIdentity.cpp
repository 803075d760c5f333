/*
 * Finds the build id of the module this code is linked into. The loaded modules are visited until
 * one has a loaded segment covering an address of this code, and only that module's note segments
 * are then read. Address and result travel through dl_iterate_phdr in one Search, whose identity
 * stays empty when no build id is met.
 */
#include "host/managedserver/BuildIdentity.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace Vantor::Reference::Server {

namespace {

struct Search {
    std::uintptr_t address;  // an address inside the module looked for
    std::string identity;
};

// The GNU build id among the notes of one segment; empty when none is.
std::string BuildIdOfNotes(const unsigned char* notes, std::size_t size) {
    std::size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) note;
        std::memcpy(&note, notes + at, sizeof note);
        const std::size_t name = at + sizeof note;
        // Name and description are each padded to four bytes: after the 12-byte header, a 4-byte
        // name and a 20-byte description put the next note 36 bytes on.
        const std::size_t description = name + ((note.n_namesz + 3) & ~std::size_t{3});
        const std::size_t next = description + ((note.n_descsz + 3) & ~std::size_t{3});
        if (next > size) {
            break;
        }
        // The name size of 4 counts the terminating null, which the comparison covers too.
        if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
            std::memcmp(notes + name, "GNU", 4) == 0) {
            return std::string(reinterpret_cast<const char*>(notes + description), note.n_descsz);
        }
        at = next;
    }
    return {};
}

bool HoldsAddress(const dl_phdr_info& module, std::uintptr_t address) {
    for (ElfW(Half) i = 0; i < module.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = module.dlpi_phdr[i];
        const std::uintptr_t start = module.dlpi_addr + segment.p_vaddr;
        // Testing the start first keeps the unsigned difference from wrapping for lower addresses.
        if (segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz) {
            return true;
        }
    }
    return false;
}

int VisitModule(dl_phdr_info* module, std::size_t, void* data) {
    auto& search = *static_cast<Search*>(data);
    if (!HoldsAddress(*module, search.address)) {
        return 0;
    }
    for (ElfW(Half) i = 0; i < module->dlpi_phnum && search.identity.empty(); ++i) {
        const ElfW(Phdr)& segment = module->dlpi_phdr[i];
        if (segment.p_type == PT_NOTE) {
            search.identity = BuildIdOfNotes(
                reinterpret_cast<const unsigned char*>(module->dlpi_addr + segment.p_vaddr),
                segment.p_memsz);
        }
    }
    // Non-zero ends the iteration, even when this module had no build id.
    return 1;
}

std::string FindBuildIdentity() {
    Search search{reinterpret_cast<std::uintptr_t>(&VisitModule), {}};
    dl_iterate_phdr(VisitModule, &search);
    return search.identity;
}

}  // namespace

const std::string& BuildIdentity() {
    static const std::string identity = FindBuildIdentity();
    return identity;
}

}  // namespace Vantor::Reference::Server
