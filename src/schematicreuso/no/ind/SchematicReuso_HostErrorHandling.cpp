/*
 * Converts caught exceptions to host errors and displays them, suppressing repeats while a
 * reporting scope is open. The scopes and ReportHostError share one process-wide record of nesting
 * depth and shown causes.
 */
#include "schematicreuso/no/ind/SchematicReuso_HostErrorHandling.h"

#include <set>
#include <string>
#include <utility>

#include "host/error/ERROR.h"
#include "host/uifw/UIFW.h"

namespace Vantor::SchematicReuso {

namespace {

struct ShownCauses {
    int depth = 0;
    std::set<std::pair<int, std::string>> shown;
};

ShownCauses& Causes() {
    static ShownCauses causes;
    return causes;
}

}  // namespace

ReportingOncePerCause::ReportingOncePerCause() {
    // Only the step from 0 to 1 clears the record, so an inner scope keeps what the outer one has
    // already shown.
    if (Causes().depth++ == 0) {
        Causes().shown.clear();
    }
}

ReportingOncePerCause::~ReportingOncePerCause() {
    --Causes().depth;
}

std::unique_ptr<Error::Exception> TakeOverHostError(const std::exception& error,
                                                    const char* sourceFile, int sourceLine) {
    std::unique_ptr<Error::Exception> hostError = Error::Severe::Convert(error);
    hostError->SetSourceLocation(sourceFile, sourceLine);
    if (hostError->ShouldRethrow()) {
        hostError->Rethrow();
    }
    return hostError;
}

void ShowHostError(int code) {
    UIFW_ask_uifw()->DisplayError(code, ERROR_decode(code), true);
}

int ReportHostError(const std::exception& error, const char* sourceFile, int sourceLine) {
    const int code = TakeOverHostError(error, sourceFile, sourceLine)->askCode();
    const UString text = ERROR_decode(code);
    ShownCauses& causes = Causes();
    // With no scope open, the first test short-circuits and nothing is recorded. Inside one,
    // emplace succeeds once per pair, so the same code with a different text is still shown.
    if (causes.depth == 0 || causes.shown.emplace(code, text.utf8()).second) {
        UIFW_ask_uifw()->DisplayError(code, text, true);
    }
    return code;
}

}  // namespace Vantor::SchematicReuso
