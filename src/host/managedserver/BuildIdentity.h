#pragma once
// What tells one build of the reference host from another: the build id the linker gave the
// module that holds this code (a hash of the linked module, so any change to any of its
// sources gives another). Empty when the module has none: then nothing built by it can be
// told from what another build made.

#include <string>

namespace Vantor::Reference::Server {

// The build id's bytes; the same text for the whole life of the process.
const std::string& BuildIdentity();

}  // namespace Vantor::Reference::Server
