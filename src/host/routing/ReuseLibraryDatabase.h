#pragma once
// The routing side's reuse-library database: the one current pipe specification, the
// specifications of each discipline, and the current specification's reuse-library tree.
// One name stands for no specification; it is never the name of a real one.

#include <vector>

#include "host/core/UString.h"
#include "host/routing/ReuseNode.h"

namespace Vantor::Routing {

// What GetSpecificationNamesForDiscipline does when a specification fails to load.
enum class RaiseLoadSpecErrorOption : int {
    // Leave the specification out and raise nothing (the only value callers pass).
    DoNotRaise = 0,
};

class ReuseLibraryDatabase {
public:
    virtual ~ReuseLibraryDatabase() = default;

    // The one database of the process; never null.
    static ReuseLibraryDatabase* Get();

    // The current pipe specification's name; the no-specification name when none is current.
    virtual UString GetSpecificationName() const = 0;
    // Makes the specification of this name current (the no-specification name included).
    // True when the current specification changed; false when the name is already current
    // (exact comparison) or names no specification. Announces nothing by itself.
    virtual bool SetCurrentSpecification(const UString& name) = 0;
    // Announces a change of the current specification to the routing side's listeners.
    // They may call back into the application (for example to filter the navigator)
    // before this returns; an exception of a listener passes to the caller.
    virtual void UpdateSpecificationChanged() = 0;
    // The specification names of a discipline (a discipline number of the mechanical
    // routing services), in the routing side's order, the no-specification name first.
    // markedName receives the name the routing side marks for the discipline, or the empty
    // text when it marks none.
    virtual std::vector<UString> GetSpecificationNamesForDiscipline(
        int discipline, UString& markedName, RaiseLoadSpecErrorOption option) const = 0;
    // The root of the current specification's reuse-library tree; never null (a root
    // without members and children when no specification is current). Owned by the
    // database; valid until the current specification changes.
    virtual ReuseNode* GetMasterRoot() const = 0;

    // True when name is the name that stands for no specification (exact comparison).
    static bool IsEmptySpecificationName(const UString& name);
    // The name that stands for no specification.
    static UString GetEmptySpecificationName();

protected:
    ReuseLibraryDatabase() = default;
    ReuseLibraryDatabase(const ReuseLibraryDatabase&) = default;
    ReuseLibraryDatabase& operator=(const ReuseLibraryDatabase&) = default;
};

}  // namespace Vantor::Routing
