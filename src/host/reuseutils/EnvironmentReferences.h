#pragma once
// The expansion of environment references for the host's own use: ReusoUtils::AskFullPathOfEnv
// hands it to applications, and the host expands its own path preferences with it. Counts no
// host call.

#include <string>
#include <string_view>

namespace Vantor::Cavel::Core {

// text with its references ($NAME and ${NAME}) replaced by the values in the process
// environment (an undefined name gives the empty text; nothing else is interpreted).
// References inside an inserted value are expanded too; a reference back into a variable
// being expanded stays as written. The result is bounded (1 MiB); what lies beyond is dropped.
std::string ExpandEnvironmentReferences(std::string_view text);

}  // namespace Vantor::Cavel::Core
