#pragma once
// How the reference navigator shows a native library folder (the rules are described in
// host/reference/Navigator.h). Counts no host call of its own.

#include <string>

#include "host/diagrammingreuso/IApplication.h"
#include "host/reference/Navigator.h"

namespace Vantor::Reference::NavigatorModel {

// The folder's tree with every file asked by the application what questions say; without an
// application, or for a directory that cannot be read, the folder alone.
struct NativeLibraryTree {
    NavigatorItem root;
    TreeCut cut;
};

NativeLibraryTree WalkNativeLibrary(DiagrammingReuso::IApplication* application,
                                    const std::string& directory,
                                    NativeQuestions questions = NativeQuestions::Every);

}  // namespace Vantor::Reference::NavigatorModel
