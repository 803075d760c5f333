#pragma once
// reuso-inspect diff OLD NEW, and diff --git REV [REV2]: what changed between two versions of
// a library as the host sees it (README, "Library releases").
//
// Each library is inspected by this same executable run again with release-view, in a process
// of its own (so nothing the host or the plug-in keeps of one library shows in the other), both
// at once; the two views are compared (ReleaseComparison.h) and written as text, JSON or, with
// --html FILE, also a page (DiffReport.h, DiffPage.h). With --git the revisions are written
// into a scratch folder, removed at the end, and each library's profile is the
// reuso-profile.json found there where the command was given or above (the work tree's in the
// work tree itself); with --check the views also hold the library check's findings; with
// --keep-files DIR the files each inspection exported stay in DIR/old and DIR/new.
// Exit status: 0 nothing differs, 1 something does, 2 it could not compare (a library that
// cannot be inspected, a revision that names no commit, no repository, no profile).

#include "Options.h"

namespace ReusoInspect {

int RunDiff(const Options& options);

}  // namespace ReusoInspect
