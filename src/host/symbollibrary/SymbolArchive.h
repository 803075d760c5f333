#pragma once
// Symbol archives (".qaf"): an XML document with root "SymbolArchive" holding
// "Variant" elements, each with a "name" attribute, a "Symbol" element and a
// "Preview" element whose text is a base64 image (its "format" attribute is the
// image's extension without the dot, "png" when absent).

#include <vector>

#include "host/core/UString.h"

namespace Vantor::Diagramming::SymbolLibrary {

// The variant names of an archive, in file order; empty for a file that is not a
// readable archive.
std::vector<UString> GetAllSymbolVariantNamesInQAF(const UString& archivePath);
// Decodes the named variant's preview into a new image file inside the host's
// temporary directory and returns its path; empty when the archive has no such
// variant or the preview is not valid base64.
UString ExtractSymbolPreviewFileFromQAF(const UString& archivePath, const UString& variantName);

}  // namespace Vantor::Diagramming::SymbolLibrary
