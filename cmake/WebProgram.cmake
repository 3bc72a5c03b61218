# The browser's program: shopraid.js, shopraid.wasm and shopraid.data (SHOPRAID_WEB_CONTENT, content/
# unless a test packs another folder, at /content and the interface font at its desktop path), loaded
# by web/index.html.
set(SHOPRAID_WEB_CONTENT ${CMAKE_SOURCE_DIR}/content CACHE PATH "Data folder packed into the browser build")
set(SHOPRAID_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_executable(shopraid BrowserMain.cpp)
target_compile_options(shopraid PRIVATE -Wall -Wextra)
target_link_libraries(shopraid PRIVATE shopraid_app)
target_link_options(shopraid PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js
  -sENVIRONMENT=web
  "SHELL:--preload-file ${SHOPRAID_WEB_CONTENT}@/content"
  "SHELL:--preload-file ${SHOPRAID_FONT}@${SHOPRAID_FONT}")
set_target_properties(shopraid PROPERTIES SUFFIX ".js")
set_property(TARGET shopraid APPEND PROPERTY LINK_DEPENDS ${SHOPRAID_FONT})
# Content changes must repack the data file.
file(GLOB_RECURSE shopraid_content CONFIGURE_DEPENDS ${SHOPRAID_WEB_CONTENT}/*)
set_property(TARGET shopraid APPEND PROPERTY LINK_DEPENDS ${shopraid_content})
