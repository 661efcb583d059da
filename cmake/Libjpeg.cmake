# libjpeg from Debian's libjpeg-turbo source package (fetched by
# scripts/setup into third_party/), built once with our toolchain and linked
# statically.
include(ExternalProject)
set(JPEG_SRC ${CMAKE_SOURCE_DIR}/third_party/libjpeg-turbo)
set(JPEG_BIN ${CMAKE_BINARY_DIR}/libjpeg-turbo)
if(NOT EXISTS ${JPEG_SRC}/CMakeLists.txt)
  message(FATAL_ERROR "libjpeg-turbo source missing: run scripts/setup")
endif()
ExternalProject_Add(libjpeg_build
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
