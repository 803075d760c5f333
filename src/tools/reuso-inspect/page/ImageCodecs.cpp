// The image decoding, scaling and PNG writing behind the page's thumbnails (Thumbnail.cpp,
// PreviewTable.cpp), compiled into the page's library from the single-file headers instead of
// linked as a shared library: only a page with previews uses them, and a shared library is
// mapped and relocated at every start of the inspector, however short its command.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>
