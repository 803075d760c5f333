#include "schematicreuso/no/ind/SchematicReuso_HostErrorHandling.h"

#include "host/error/ERROR.h"
#include "host/uifw/UIFW.h"

namespace Vantor::SchematicReuso {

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
    ShowHostError(code);
    return code;
}

}  // namespace Vantor::SchematicReuso
