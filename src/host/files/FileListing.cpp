/*
 * Ties ListedFiles::Open and Close to an object's lifetime, so leaving the scope closes.
 */
#include "host/reference/FileListing.h"

#include "host/files/ListedFiles.h"

namespace Vantor::Reference {

FileListing::FileListing() {
    Files::ListedFiles::Open();
}

FileListing::~FileListing() {
    Files::ListedFiles::Close();
}

}  // namespace Vantor::Reference
