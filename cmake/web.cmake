# The browser build (cmake --preset web, through scripts/web): the libraries come from
# build/web-deps/ (built by scripts/web from Debian's source packages) under the same target
# names the desktop build finds with find_package and pkg-config, and the header-only ones from
# the Debian packages' headers, each linked in alone so no host system header is seen.
set(HAULWORKS_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries built by scripts/web")
set(web_prefix ${HAULWORKS_WEB_DEPS}/prefix)
set(imgui_src ${HAULWORKS_WEB_DEPS}/src/imgui)
set(meshopt_src ${HAULWORKS_WEB_DEPS}/src/meshoptimizer/src)
foreach(need ${web_prefix}/lib/libSDL2.a ${web_prefix}/lib/libbullet.a ${web_prefix}/lib/libsqlite3.a
        ${imgui_src}/imgui.cpp ${meshopt_src}/meshoptimizer.h)
  if(NOT EXISTS ${need})
    message(FATAL_ERROR "${need} is missing: build the browser version with scripts/web")
  endif()
endforeach()

set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(entry /usr/include/glm /usr/include/nlohmann /usr/include/tiny_gltf.h /usr/include/stb/stb_image.h
        /usr/include/stb/stb_image_write.h)
  get_filename_component(name ${entry} NAME)
  if(NOT EXISTS ${entry})
    message(FATAL_ERROR "${entry} is missing (Debian's libglm-dev, nlohmann-json3-dev, libtinygltf-dev, libstb-dev)")
  endif()
  if(NOT EXISTS ${web_headers}/${name})
    file(CREATE_LINK ${entry} ${web_headers}/${name} SYMBOLIC)
  endif()
endforeach()
# Before everything: the stand-ins of web/include (epoxy's header, <coroutine>).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(web_library name)
  cmake_parse_arguments(L "" "" "INCLUDE;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${L_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()
web_library(glm::glm INCLUDE ${web_headers})
web_library(nlohmann_json::nlohmann_json INCLUDE ${web_headers})
web_library(SQLite::SQLite3 INCLUDE ${web_prefix}/include LIBS ${web_prefix}/lib/libsqlite3.a)
web_library(PkgConfig::BULLET INCLUDE ${web_prefix}/include/bullet LIBS ${web_prefix}/lib/libbullet.a)
web_library(PkgConfig::SDL2 INCLUDE ${web_prefix}/include/SDL2 LIBS ${web_prefix}/lib/libSDL2.a)
web_library(PkgConfig::EPOXY INCLUDE ${CMAKE_SOURCE_DIR}/web/include)

# Dear ImGui with its SDL2 and OpenGL ES 3 back ends, from its source package; the stb reader
# and writer compiled in (the desktop links Debian's libstb).
add_library(imgui_backends STATIC ${imgui_src}/imgui.cpp ${imgui_src}/imgui_draw.cpp ${imgui_src}/imgui_tables.cpp
  ${imgui_src}/imgui_widgets.cpp ${imgui_src}/backends/imgui_impl_sdl.cpp
  ${imgui_src}/backends/imgui_impl_opengl3.cpp ${CMAKE_SOURCE_DIR}/web/stb.cpp)
target_include_directories(imgui_backends SYSTEM PUBLIC ${imgui_src} ${imgui_src}/backends ${web_headers})
target_compile_definitions(imgui_backends PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_compile_options(imgui_backends PRIVATE -w)
target_link_libraries(imgui_backends PUBLIC PkgConfig::SDL2)

# meshoptimizer (the models' levels of detail), from its source package.
file(GLOB meshopt_sources ${meshopt_src}/*.cpp)
add_library(meshoptimizer_web STATIC ${meshopt_sources})
target_include_directories(meshoptimizer_web SYSTEM PUBLIC ${meshopt_src})
target_compile_options(meshoptimizer_web PRIVATE -w)
add_library(meshoptimizer::meshoptimizer ALIAS meshoptimizer_web)

# The page: build/web/ gets index.html, haulworks.js, haulworks.wasm and haulworks.data (the scene
# data and the fonts, packed).
set(HAULWORKS_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
function(haulworks_web_page target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/web/page.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HAULWORKS_WEB_OUT})
  set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  # (SHELL: keeps each flag with its value: CMake folds repeated options together.)
  set(data "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  foreach(x *.md */models/src */models/manifest.json */.gitkeep)
    list(APPEND data "SHELL:--exclude-file '${x}'")
  endforeach()
  foreach(f ${fonts})
    if(EXISTS ${f})
      list(APPEND data "SHELL:--preload-file ${f}@${f}")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE ${data}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=8388608 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    # SDL's audio needs these two of emscripten's library (a file: CMake and the shell take '$').
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap','UTF8ToString']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_haulworks_scene','_haulworks_widget','_haulworks_save_int','_haulworks_autoplay','_haulworks_frames']")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
  set(page_files)
  foreach(f index.html)
    add_custom_command(OUTPUT ${HAULWORKS_WEB_OUT}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${HAULWORKS_WEB_OUT}/${f}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
    list(APPEND page_files ${HAULWORKS_WEB_OUT}/${f})
  endforeach()
  add_custom_target(haulworks_page ALL DEPENDS ${page_files})
endfunction()
