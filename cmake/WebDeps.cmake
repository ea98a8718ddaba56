# The libraries of the web build. Under emscripten pkg-config would quietly
# hand out the host's x86-64 libraries, so here every package the modules ask
# for is defined by hand with the target name the desktop build gets from
# pkg-config, and a package with no web version stops the configure.
#
#   pugixml   compiled from Debian's source, fetched by tools/setup
#   stb       Debian's headers; the image reader and writer compiled here
#   glesv2    WebGL2
#   openal    emscripten's OpenAL over Web Audio
#   GoogleTest compiled from Debian's sources, run under node

set(BROADSIDE_WEB_DEPS ${PROJECT_BINARY_DIR}/deps CACHE PATH "Where tools/setup put the web build's fetched sources")

# Header-only libraries through a folder that holds just them: adding
# /usr/include itself would put the host's libc in front of emscripten's.
set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK /usr/include/glm ${web_include}/glm SYMBOLIC)
file(CREATE_LINK /usr/include/stb ${web_include}/stb SYMBOLIC)

# pugixml
file(GLOB pugixml_dirs LIST_DIRECTORIES true ${BROADSIDE_WEB_DEPS}/pugixml-*)
list(SORT pugixml_dirs)
list(POP_BACK pugixml_dirs pugixml_dir)
if(NOT pugixml_dir OR NOT EXISTS ${pugixml_dir}/src/pugixml.cpp)
  message(FATAL_ERROR "web build: pugixml's source is not in ${BROADSIDE_WEB_DEPS}; run tools/setup --web")
endif()
add_library(web_pugixml STATIC ${pugixml_dir}/src/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${pugixml_dir}/src)
target_compile_definitions(web_pugixml PUBLIC PUGIXML_NO_EXCEPTIONS)
target_compile_options(web_pugixml PRIVATE -fno-exceptions)
add_library(PkgConfig::PUGIXML ALIAS web_pugixml)

# stb: Debian's library is built for x86-64 only, so the parts the engine
# links (PNG read and write) are compiled for the web here.
set(stb_impl ${PROJECT_BINARY_DIR}/web-stb/stb_impl.c)
file(WRITE ${stb_impl}.in
  "#define STBI_ONLY_PNG\n#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
configure_file(${stb_impl}.in ${stb_impl} COPYONLY)
add_library(web_stb STATIC ${stb_impl})
target_include_directories(web_stb SYSTEM PUBLIC ${web_include}/stb)
add_library(PkgConfig::STB ALIAS web_stb)

# WebGL2 and Web Audio.
add_library(web_glesv2 INTERFACE)
target_link_options(web_glesv2 INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::GLESV2 ALIAS web_glesv2)
add_library(web_openal INTERFACE)
target_link_libraries(web_openal INTERFACE openal)
add_library(PkgConfig::OPENAL ALIAS web_openal)

# No threads on the web: the few users of std::mutex get emscripten's
# single-threaded stand-ins.
add_library(web_threads INTERFACE)
add_library(Threads::Threads ALIAS web_threads)

set(web_packages pugixml stb glesv2 openal)
function(pkg_check_modules prefix)
  set(required OFF)
  set(names)
  foreach(arg ${ARGN})
    if(arg STREQUAL "REQUIRED")
      set(required ON)
    elseif(NOT arg MATCHES "^(IMPORTED_TARGET|QUIET|GLOBAL|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH)$")
      list(APPEND names ${arg})
    endif()
  endforeach()
  foreach(name ${names})
    if(NOT name IN_LIST web_packages)
      if(required)
        message(FATAL_ERROR "web build: '${name}' has no web version; keep what needs it out of the web build")
      endif()
      set(${prefix}_FOUND FALSE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${prefix}_FOUND TRUE PARENT_SCOPE)
endfunction()

# GoogleTest for the unit suites run under node.
if(BROADSIDE_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endif()
