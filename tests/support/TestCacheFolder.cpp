// Every test process keeps what the host caches (a managed snapshot's index) in a folder of the
// build's own, whichever way it is started (ctest, a preset, the test executable by hand), never
// in the cache folder of the user who runs the tests. Set before main, so before any test and
// any process a test starts; a test that needs another folder sets its own.

#include <stdlib.h>

namespace {

const bool cacheFolderSet = ::setenv("XDG_CACHE_HOME", REUSO_BINARY_DIR "/test-cache", 1) == 0;

}  // namespace
