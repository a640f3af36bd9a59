# The browser build: the same engine, atlas and GL drawing compiled to WebAssembly with
# Debian's emscripten, drawing with WebGL 2 through html5.h. Read by the top-level CMakeLists
# when the toolchain is Emscripten's; nothing here downloads anything.
#
# What differs from the desktop build, and why:
# - Ray casts use the engine's own bounding-volume hierarchy (Embree has no WebAssembly build).
# - Fonts are rasterised with stb_truetype and PNG files read and written with stb_image
#   (Debian's libstb-dev, header-only); FreeType, HarfBuzz and libpng have no WebAssembly
#   build in Debian, and Emscripten's ports would download them.
# - The host is platform/web/ instead of platform/desktop/.
#
# The content (scenes, part data, pictures, the generated meshes and the fonts) is packed into
# fabrica.data by Emscripten's file packager; the page downloads it with progress while the
# program starts, then has the packager's script unpack it (platform/web/shell/fabrica_page.js).
# The meshes of the models held in reserve (the female body, the organ views) are packed apart,
# in fabrica_reserve.data, which the page fetches once the first frame is up.

set(FABRICA_CONTENT_BUILD "" CACHE PATH
    "A native build folder whose content/ holds the generated meshes (build/release or build/debug)")

# Emscripten's sysroot has its own C library; only a few header-only libraries of the host are
# made visible, each through its own folder, never /usr/include as a whole.
set(WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host_include)
file(MAKE_DIRECTORY ${WEB_HOST_INCLUDE}/GL)
foreach(link nlohmann stb KHR)
  if(NOT EXISTS ${WEB_HOST_INCLUDE}/${link})
    file(CREATE_LINK /usr/include/${link} ${WEB_HOST_INCLUDE}/${link} SYMBOLIC)
  endif()
endforeach()
foreach(header GL/glcorearb.h tiny_gltf.h)
  if(NOT EXISTS ${WEB_HOST_INCLUDE}/${header})
    file(CREATE_LINK /usr/include/${header} ${WEB_HOST_INCLUDE}/${header} SYMBOLIC)
  endif()
endforeach()
foreach(header nlohmann/json.hpp stb/stb_truetype.h stb/stb_image.h stb/stb_image_write.h GL/glcorearb.h tiny_gltf.h)
  if(NOT EXISTS ${WEB_HOST_INCLUDE}/${header})
    message(FATAL_ERROR "The web build needs /usr/include/${header} (Debian packages nlohmann-json3-dev, "
                        "libstb-dev, libgl-dev and libtinygltf-dev)")
  endif()
endforeach()

set(WEB_COMPILE_OPTIONS -fexceptions -Wno-deprecated-experimental-coroutine)
add_compile_options(${WEB_COMPILE_OPTIONS})
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
include_directories(SYSTEM ${WEB_HOST_INCLUDE})

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/physics/embree_world\\.cpp$")
add_library(fabrica_engine STATIC ${ENGINE_SOURCES})
target_include_directories(fabrica_engine PUBLIC ${CMAKE_SOURCE_DIR})

file(GLOB_RECURSE ATLAS_SOURCES CONFIGURE_DEPENDS atlas/*.cpp)
add_library(fabrica_atlas STATIC ${ATLAS_SOURCES})
target_link_libraries(fabrica_atlas PUBLIC fabrica_engine)
target_include_directories(fabrica_atlas PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The portable drawing, the portable half of text and files, and the browser host.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/gl/*.cpp platform/host/*.cpp platform/web/*.cpp)
list(APPEND WEB_PLATFORM_SOURCES platform/text/text_layout.cpp platform/text/text_image.cpp
     platform/io/report.cpp platform/io/wav_io.cpp platform/io/atomic_file.cpp)
add_library(fabrica_platform STATIC ${WEB_PLATFORM_SOURCES})
target_link_libraries(fabrica_platform PUBLIC fabrica_engine)

# HarfBuzz has no WebAssembly build in Debian; ./fabrica.sh fetches Debian's source package of
# it (with Debian's patches) into this folder, and its one-file form is compiled here. Without
# it the browser shapes text letter by letter (platform/web/stb_font_rasterizer.cpp).
set(FABRICA_WEB_HARFBUZZ ${CMAKE_SOURCE_DIR}/build/web-deps/harfbuzz CACHE PATH
    "Debian's harfbuzz source, unpacked (./fabrica.sh web and test fetch it)")
if(EXISTS ${FABRICA_WEB_HARFBUZZ}/src/harfbuzz.cc)
  add_library(web_harfbuzz STATIC ${FABRICA_WEB_HARFBUZZ}/src/harfbuzz.cc)
  # One thread, no exceptions: as HarfBuzz is meant to be built. Its own warnings are its own.
  target_compile_options(web_harfbuzz PRIVATE -fno-exceptions -fno-rtti -w)
  target_compile_definitions(web_harfbuzz PRIVATE HB_NO_MT)
  target_include_directories(web_harfbuzz SYSTEM PUBLIC ${FABRICA_WEB_HARFBUZZ}/src)
  target_link_libraries(fabrica_platform PUBLIC web_harfbuzz)
  target_compile_definitions(fabrica_platform PRIVATE FABRICA_WEB_HARFBUZZ=1)
  message(STATUS "Web text is shaped with HarfBuzz from ${FABRICA_WEB_HARFBUZZ}")
else()
  message(STATUS "No HarfBuzz source in ${FABRICA_WEB_HARFBUZZ}: web text is shaped letter by letter")
endif()

# ---- the packed content --------------------------------------------------------------------
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${WEB_SITE})
find_program(PYTHON3 python3 REQUIRED)
set(FILE_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EXISTS ${FILE_PACKAGER})
  set(FILE_PACKAGER /usr/share/emscripten/tools/file_packager.py)
endif()
set(WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf)
foreach(font ${WEB_FONTS})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "The web build packs ${font} (Debian packages fonts-dejavu-core, fonts-lohit-deva)")
  endif()
endforeach()

# Noto Sans CJK SC is some 20 MB for all of its faces; the page gets the Simplified Chinese face
# cut down to the characters the content uses (fonttools, as the Hindi label font is made).
set(WEB_CJK_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(WEB_CJK_FONT ${CMAKE_BINARY_DIR}/fonts/NotoSansCJKsc-Subset.otf)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
find_program(WEB_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(EXISTS ${WEB_CJK_SOURCE} AND WEB_SYSTEM_PYTHON)
  file(GLOB_RECURSE WEB_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json)
  add_custom_command(
    OUTPUT ${WEB_CJK_FONT}
    COMMAND ${WEB_SYSTEM_PYTHON} -B ${CMAKE_SOURCE_DIR}/platform/web/subset_cjk_font.py --source ${WEB_CJK_SOURCE}
            --face "Noto Sans CJK SC" --out ${WEB_CJK_FONT} ${WEB_TEXT_FILES}
    DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/subset_cjk_font.py ${WEB_TEXT_FILES}
    COMMENT "Cutting the Chinese font down to the content's characters"
    VERBATIM)
  list(APPEND WEB_FONTS ${WEB_CJK_FONT})
else()
  message(WARNING "No ${WEB_CJK_SOURCE} (fonts-noto-cjk) or python3: Chinese labels will show as boxes")
endif()

set(WEB_PACK_ARGS --preload ${CMAKE_SOURCE_DIR}/content@/content)
set(WEB_RESERVE_MESH_FOLDERS female organ_views)
set(WEB_RESERVE_ARGS "")
set(WEB_RESERVE_EXCLUDE "")
file(GLOB_RECURSE WEB_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(WEB_MESH_STAMP "")
if(FABRICA_CONTENT_BUILD)
  if(NOT EXISTS ${FABRICA_CONTENT_BUILD}/content/meshes)
    message(FATAL_ERROR "No generated meshes in ${FABRICA_CONTENT_BUILD}/content/meshes: build that native preset "
                        "first (./fabrica.sh web and ./fabrica.sh test do), or give -DFABRICA_CONTENT_BUILD=...")
  endif()
  set(WEB_MESHES ${FABRICA_CONTENT_BUILD}/content/meshes)
  list(APPEND WEB_PACK_ARGS ${WEB_MESHES}@/content/meshes)
  set(WEB_MESH_STAMP ${WEB_MESHES}/male/.generated)
  foreach(folder ${WEB_RESERVE_MESH_FOLDERS})
    if(EXISTS ${WEB_MESHES}/${folder})
      list(APPEND WEB_RESERVE_ARGS ${WEB_MESHES}/${folder}@/content/meshes/${folder})
      list(APPEND WEB_RESERVE_EXCLUDE "${WEB_MESHES}/${folder}/*")
    endif()
  endforeach()
  # Fonts the native build makes (the Hindi label font).
  if(EXISTS ${FABRICA_CONTENT_BUILD}/content/fonts)
    list(APPEND WEB_PACK_ARGS ${FABRICA_CONTENT_BUILD}/content/fonts@/content/fonts)
    file(GLOB WEB_BUILT_FONTS ${FABRICA_CONTENT_BUILD}/content/fonts/*)
    list(APPEND WEB_MESH_STAMP ${WEB_BUILT_FONTS})
  endif()
endif()
foreach(font ${WEB_FONTS})
  get_filename_component(font_name ${font} NAME)
  list(APPEND WEB_PACK_ARGS ${font}@/fonts/${font_name})
endforeach()
# Beside the package, a gzip copy that serve.mjs sends to browsers that accept it: the meshes
# shrink to little more than half, which is what a phone's first visit waits for.
find_program(GZIP gzip REQUIRED)
set(WEB_RESERVE_OUTPUTS "")
set(WEB_RESERVE_COMMANDS "")
if(WEB_RESERVE_ARGS)
  set(WEB_RESERVE_OUTPUTS ${WEB_SITE}/fabrica_reserve.data ${WEB_SITE}/fabrica_reserve_data.js
      ${WEB_SITE}/fabrica_reserve.data.gz)
  set(WEB_RESERVE_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${PYTHON3} ${FILE_PACKAGER} ${WEB_SITE}/fabrica_reserve.data --preload ${WEB_RESERVE_ARGS}
            --exclude "*.generated" --js-output=${WEB_SITE}/fabrica_reserve_data.js
    COMMAND ${GZIP} -6 -n -k -f ${WEB_SITE}/fabrica_reserve.data)
else()
  # A build without reserve meshes must not leave an older reserve package beside the new one.
  set(WEB_RESERVE_COMMANDS COMMAND ${CMAKE_COMMAND} -E rm -f ${WEB_SITE}/fabrica_reserve.data
      ${WEB_SITE}/fabrica_reserve_data.js ${WEB_SITE}/fabrica_reserve.data.gz)
endif()
add_custom_command(
  OUTPUT ${WEB_SITE}/fabrica.data ${WEB_SITE}/fabrica_data.js ${WEB_SITE}/fabrica.data.gz ${WEB_RESERVE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${PYTHON3} ${FILE_PACKAGER} ${WEB_SITE}/fabrica.data ${WEB_PACK_ARGS}
          --exclude "*.generated" "*/content/scenes/fixtures" ${WEB_RESERVE_EXCLUDE}
          --js-output=${WEB_SITE}/fabrica_data.js
  COMMAND ${GZIP} -6 -n -k -f ${WEB_SITE}/fabrica.data
  ${WEB_RESERVE_COMMANDS}
  DEPENDS ${WEB_CONTENT_FILES} ${WEB_MESH_STAMP} ${WEB_FONTS}
  COMMENT "Packing the content for the browser: what the first frame shows, and the models held in reserve"
  VERBATIM)
add_custom_target(web_content ALL DEPENDS ${WEB_SITE}/fabrica.data)

# ---- the page ------------------------------------------------------------------------------
file(GLOB WEB_SHELL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/shell/*)
set(WEB_SHELL_OUTPUTS "")
foreach(f ${WEB_SHELL_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${WEB_SITE}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${WEB_SITE}/${name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND WEB_SHELL_OUTPUTS ${WEB_SITE}/${name})
endforeach()
add_custom_target(web_shell ALL DEPENDS ${WEB_SHELL_OUTPUTS})

set(WEB_LINK_OPTIONS
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_fabrica_content_ready,_fabrica_expect_files,_fabrica_late_files_in,_fabrica_run_script,_fabrica_back,_fabrica_screen_point,_fabrica_time_frames,_fabrica_exercise_services,_fabrica_typed,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
  -lGL -lhtml5)

include(${CMAKE_SOURCE_DIR}/program/build_settings.cmake)
add_executable(fabrica ${CMAKE_SOURCE_DIR}/program/web_main.cpp ${CMAKE_SOURCE_DIR}/program/build_settings.cpp)
target_link_libraries(fabrica PRIVATE fabrica_platform fabrica_atlas)
target_link_options(fabrica PRIVATE ${WEB_LINK_OPTIONS})
set_target_properties(fabrica PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE} SUFFIX ".js")
add_custom_command(TARGET fabrica POST_BUILD COMMAND ${GZIP} -6 -n -k -f ${WEB_SITE}/fabrica.wasm VERBATIM)
add_dependencies(fabrica web_content web_shell)

# ---- benchmarks in the browser -------------------------------------------------------------
file(GLOB WEB_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/web/*.cpp)
# The CGAL candidate needs CGAL's and Boost's headers (libcgal-dev), which nothing else needs.
if(EXISTS /usr/include/CGAL/AABB_tree.h AND EXISTS /usr/include/boost/version.hpp)
  set(WEB_CGAL_INCLUDE ${CMAKE_BINARY_DIR}/cgal_include)
  file(MAKE_DIRECTORY ${WEB_CGAL_INCLUDE})
  foreach(link CGAL boost)
    if(NOT EXISTS ${WEB_CGAL_INCLUDE}/${link})
      file(CREATE_LINK /usr/include/${link} ${WEB_CGAL_INCLUDE}/${link} SYMBOLIC)
    endif()
  endforeach()
else()
  list(FILTER WEB_BENCH_SOURCES EXCLUDE REGEX "/cgal_[^/]*\\.cpp$")
endif()
foreach(src ${WEB_BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE fabrica_engine)
  if(name MATCHES "^cgal_")
    target_include_directories(${name} SYSTEM PRIVATE ${WEB_CGAL_INCLUDE})
  endif()
  target_link_options(${name} PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
                      -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=${name}
                      -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,HEAPF32,HEAPU32)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench SUFFIX ".js")
endforeach()
