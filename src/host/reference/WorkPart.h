#pragma once
// Set-up of the reference host's work part. The host starts with a work part open, whose
// tag is DefaultTag; the tag 0 means that no part is open.

#include "host/part/PartContext.h"

namespace Vantor::Reference {

class WorkPart {
public:
    WorkPart() = delete;

    static constexpr Part::Tag DefaultTag = 4711;

    static void SetTag(Part::Tag tag);
    static Part::Tag Tag();
    // Back to the start: the work part of DefaultTag.
    static void Reset();
};

}  // namespace Vantor::Reference
