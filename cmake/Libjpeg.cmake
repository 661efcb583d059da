# libjpeg from Debian's libjpeg-turbo source package (fetched by
# scripts/setup into third_party/), built once with our toolchain and linked
# statically.
include(ExternalProject)
set(JPEG_SRC ${CMAKE_SOURCE_DIR}/third_party/libjpeg-turbo)
# A build folder per toolchain file: a change of compiler or flags builds
# the library again instead of linking objects made for another target.
file(SHA1 ${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake JPEG_TOOLCHAIN_HASH)
string(SUBSTRING ${JPEG_TOOLCHAIN_HASH} 0 12 JPEG_TOOLCHAIN_HASH)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake)
set(JPEG_BIN ${CMAKE_BINARY_DIR}/libjpeg-turbo-${JPEG_TOOLCHAIN_HASH})
if(NOT EXISTS ${JPEG_SRC}/CMakeLists.txt)
  message(FATAL_ERROR "libjpeg-turbo source missing: run scripts/setup")
endif()
ExternalProject_Add(libjpeg_build
  PREFIX ${JPEG_BIN}-prefix
  SOURCE_DIR ${JPEG_SRC}
  BINARY_DIR ${JPEG_BIN}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${JPEG_BIN}/install
    -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${JPEG_BIN} --target jpeg-static
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${JPEG_BIN}/libjpeg.a
)
add_library(orvalink_jpeg STATIC IMPORTED GLOBAL)
set_target_properties(orvalink_jpeg PROPERTIES IMPORTED_LOCATION ${JPEG_BIN}/libjpeg.a)
file(MAKE_DIRECTORY ${JPEG_BIN})
target_include_directories(orvalink_jpeg INTERFACE ${JPEG_SRC} ${JPEG_BIN})
add_dependencies(orvalink_jpeg libjpeg_build)
