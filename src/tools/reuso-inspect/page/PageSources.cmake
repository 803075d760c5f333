# reuso_page_sources(VAR): the source of the tree page's embedded files (PageSources.h), made
# in the current binary folder from the files beside this one whenever one of them changes.
set(REUSO_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(REUSO_PAGE_FILES ${REUSO_PAGE_DIR}/page.html ${REUSO_PAGE_DIR}/page.css
  ${REUSO_PAGE_DIR}/tree-model.js ${REUSO_PAGE_DIR}/tree-view.js)

function(reuso_page_sources var)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/PageSources.cpp)
  add_custom_command(OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${REUSO_PAGE_DIR} -DOUTPUT=${generated}
            -P ${REUSO_PAGE_DIR}/EmbedPageSources.cmake
    DEPENDS ${REUSO_PAGE_FILES} ${REUSO_PAGE_DIR}/EmbedPageSources.cmake
    COMMENT "Embedding the tree page's markup, style and scripts")
  set(${var} ${generated} PARENT_SCOPE)
endfunction()
