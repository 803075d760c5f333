// A process that does no more than load the plug-in (its load-time registration included):
// the floor of any host's start-up with it.

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PLUGIN\n", argv[0]);
        return 2;
    }
    return dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL) != nullptr ? 0 : 1;
}
