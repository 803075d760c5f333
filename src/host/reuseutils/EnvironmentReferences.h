#pragma once
// The expansion of environment references for the host's own use: ReusoUtils::AskFullPathOfEnv
// hands it to applications, and the host expands its own path preferences with it. Counts no
// host call.

#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Cavel::Core {

// text with its references ($NAME and ${NAME}) replaced by the values in the process
// environment (an undefined name gives the empty text; nothing else is interpreted).
// References inside an inserted value are expanded too; a reference back into a variable
// being expanded stays as written. The result is bounded (1 MiB); what lies beyond is dropped.
// When undefined is given, each name that no variable defines is appended to it once, in the
// order met (a library check reports them; the host reads them as the empty text).
std::string ExpandEnvironmentReferences(std::string_view text,
                                        std::vector<std::string>* undefined = nullptr);

}  // namespace Vantor::Cavel::Core
