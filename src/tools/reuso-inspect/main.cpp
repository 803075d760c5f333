// reuso-inspect: shows a person what the reuse-library navigator and the routing side
// would get from a library, and checks the library. It sets the reference host up from a
// host profile, loads the plug-in as the host does and asks it (Inspector.h tells the
// exit statuses).

#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "Inspector.h"
#include "ReadableStream.h"
#include "release/DiffCommand.h"
#include "upgrade/UpgradeCommand.h"

int main(int argc, char** argv) {
    // Library data reaches a terminal in its readable form (ReadableText.h); a --json
    // document on standard output makes that form itself (Inspector).
    const ReusoInspect::ReadableStream errors(std::cerr);
    std::optional<ReusoInspect::ReadableStream> output(std::in_place, std::cout);
    int status = 0;
    std::optional<ReusoInspect::Options> options =
        ReusoInspect::CommandLine::Parse(argc, argv, status);
    if (!options) {
        return status;
    }
    if (options->WritesDocument()) {
        output.reset();
    }
    try {
        // diff inspects its libraries in processes of its own; upgrade reads only its file.
        if (options->request.command == "diff") {
            return ReusoInspect::RunDiff(*options);
        }
        if (options->request.command == "upgrade") {
            return ReusoInspect::RunUpgrade(*options);
        }
        return ReusoInspect::Inspector(std::move(*options)).Run();
    } catch (const std::exception& error) {
        std::cerr << "reuso-inspect: " << error.what() << '\n';
        return 2;
    }
}
