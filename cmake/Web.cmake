# The browser build (the `web` preset, emscripten). The platform libraries come prebuilt from
# scripts/web-deps, whose prefix is NETKICK_WEB_DEPS; the header-only ones are Debian's, seen
# through a folder of links so that the host's /usr/include never enters the include path.
set(NETKICK_WEB_DEPS "$ENV{NETKICK_WEB_DEPS}" CACHE PATH "Prefix made by scripts/web-deps")
if(NOT EXISTS "${NETKICK_WEB_DEPS}/.complete")
  message(FATAL_ERROR "NETKICK_WEB_DEPS (${NETKICK_WEB_DEPS}) is not a finished dependency build: run scripts/web")
endif()
set(_web_lib "${NETKICK_WEB_DEPS}/lib")
set(_web_inc "${NETKICK_WEB_DEPS}/include")

set(_web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${_web_headers}")
foreach(dir nlohmann glm fmt stb GL KHR)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian -dev package that holds it (scripts/common.sh lists them)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_web_headers}/${dir}" SYMBOLIC)
endforeach()

function(_web_imported name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(A_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}")
  endif()
  if(A_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${A_LIBS}")
  endif()
  if(A_DEFS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${A_DEFS}")
  endif()
endfunction()

# Archives by path: emscripten turns -lSDL2 and -lSDL2_mixer into its own ports, which need a
# download.
_web_imported(SDL2::SDL2 LIBS "${_web_lib}/libSDL2.a")
_web_imported(SDL2_mixer::SDL2_mixer LIBS "${_web_lib}/libSDL2_mixer.a;${_web_lib}/libSDL2.a")
_web_imported(SQLite::SQLite3 INCLUDES "${_web_inc}" LIBS "${_web_lib}/libsqlite3.a")
_web_imported(OpenGL::GL)
_web_imported(OpenGL::EGL)
_web_imported(Threads::Threads)
_web_imported(glm::glm INCLUDES "${_web_headers}")
_web_imported(fmt::fmt INCLUDES "${_web_headers}" DEFS FMT_HEADER_ONLY)
_web_imported(nlohmann_json::nlohmann_json INCLUDES "${_web_headers}")
# Debian's libstb is a host library; the one part the engine links from it (the Vorbis decoder)
# is compiled here from its header.
file(WRITE "${CMAKE_BINARY_DIR}/web-stb/stb_vorbis.c" "#include <stb_vorbis.h>\n")
add_library(netkick_web_stb STATIC "${CMAKE_BINARY_DIR}/web-stb/stb_vorbis.c")
target_include_directories(netkick_web_stb SYSTEM PRIVATE "${_web_headers}/stb")
target_compile_options(netkick_web_stb PRIVATE -w)
_web_imported(PkgConfig::STB INCLUDES "${_web_headers}/stb" LIBS netkick_web_stb)
set(BULLET_INCLUDE_DIRS "${_web_inc}/bullet")
set(BULLET_LIBRARIES "${_web_lib}/libBulletDynamics.a;${_web_lib}/libBulletCollision.a;${_web_lib}/libLinearMath.a")

# emscripten puts its own old SDL headers on the system path; ours must come first, so plainly.
include_directories(BEFORE "${_web_inc}/SDL2")
# The toolchain's C++ library lacks <coroutine> and <source_location>: the engine brings both.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/platform/web/compat")
# The game catches exceptions (bad data files); file names in its log lines are the repository's.
add_compile_options(-fexceptions "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=")
add_link_options(-fexceptions)

# Inside the page the game reads its data from the packaged /assets folder.
set(NETKICK_RUNTIME_ASSETS_DIR "/assets")

# The page (site/index.html) loads netkick.js, which loads netkick.wasm and netkick.data (the
# assets, fonts included). main waits for the page's tap, so sound may start with it.
set(NETKICK_WEB_SITE "${CMAKE_SOURCE_DIR}/engine/platform/web")
function(netkick_web_finish)
  if(NOT TARGET netkick)
    return()
  endif()
  target_link_options(netkick PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['callMain','ccall','FS','IDBFS','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_netkick_web_frames','_netkick_web_back','_netkick_web_visibility','_netkick_web_saved_int','_netkick_web_scene','_netkick_web_button_rect']"
    # SDL's audio calls these page helpers; emscripten adds them only for its own SDL port.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${NETKICK_WEB_SITE}/library-funcs.json"
    "--pre-js=${NETKICK_WEB_SITE}/pre.js"
    "--preload-file=${NETKICK_ASSETS_DIR}@/assets")
  set_property(TARGET netkick APPEND PROPERTY LINK_DEPENDS "${NETKICK_WEB_SITE}/pre.js" "${NETKICK_ASSET_STAMP}")
  add_custom_target(netkick_site ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${NETKICK_WEB_OUT}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
      "$<TARGET_FILE_DIR:netkick>/netkick.js" "$<TARGET_FILE_DIR:netkick>/netkick.wasm"
      "$<TARGET_FILE_DIR:netkick>/netkick.data" "${NETKICK_WEB_SITE}/index.html" "${NETKICK_WEB_OUT}/"
    DEPENDS netkick
    COMMENT "Writing the site to ${NETKICK_WEB_OUT}")
endfunction()
set(NETKICK_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder the site is written to")
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL netkick_web_finish)
