// reuso-inspect: shows a person what the reuse-library navigator and the routing side
// would get from a library, and checks the library. It sets the reference host up from a
// host profile, loads the plug-in as the host does and asks it (Inspector.h tells the
// exit statuses).

#include <iostream>

#include "CommandLine.h"
#include "Inspector.h"

int main(int argc, char** argv) {
    int status = 0;
    std::optional<ReusoInspect::Options> options =
        ReusoInspect::CommandLine::Parse(argc, argv, status);
    if (!options) {
        return status;
    }
    try {
        return ReusoInspect::Inspector(std::move(*options)).Run();
    } catch (const std::exception& error) {
        std::cerr << "reuso-inspect: " << error.what() << '\n';
        return 2;
    }
}
