#pragma once
// The tree page's own files, embedded when the inspector is built (EmbedPageSources.cmake
// turns them into PageSources.cpp): the markup with its "{{title}}", "{{style}}", "{{data}}"
// and "{{script}}" places, the style sheet, the model script (tree-model.js, which Node's
// tests load too) and the script that draws the page (tree-view.js).

#include <string_view>

namespace ReusoInspect::PageSources {

extern const std::string_view kTemplate;
extern const std::string_view kStyle;
extern const std::string_view kModelScript;
extern const std::string_view kViewScript;

}  // namespace ReusoInspect::PageSources
