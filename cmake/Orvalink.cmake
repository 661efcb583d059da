# Helpers shared by the folders' CMakeLists.

# Collects the portable sources (*.cpp directly in each folder; win32/
# subfolders are never portable).
function(orvalink_glob_portable out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Collects the Windows sources of the given folders' win32/ subfolders.
function(orvalink_glob_win32 out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/win32/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

set(ORVALINK_WINE_RUNNER ${CMAKE_SOURCE_DIR}/cmake/wine-test)

# Registers a test executable with CTest. Natively it runs directly; in the
# Windows build it runs through the Wine launcher, under Xvfb when WINDOWS is
# given (the suite creates windows).
#   orvalink_add_test(NAME name COMMAND target [ARGS ...] [WINDOWS])
function(orvalink_add_test)
  cmake_parse_arguments(T "WINDOWS" "NAME;COMMAND" "ARGS" ${ARGN})
  if(ORVALINK_WINDOWS)
    set(mode console)
    if(T_WINDOWS)
      set(mode display)
    endif()
    add_test(NAME ${T_NAME}
             COMMAND ${ORVALINK_WINE_RUNNER} ${mode} $<TARGET_FILE:${T_COMMAND}> ${T_ARGS})
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED wine
                         ENVIRONMENT "ORVALINK_WINE_PREFIX=${CMAKE_BINARY_DIR}/wineprefix")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND} ${T_ARGS})
  endif()
  # A Windows suite runs its window tests one after another under Wine; the
  # largest takes several minutes on a busy machine.
  if(ORVALINK_WINDOWS)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 1800)
  else()
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# Name suffix of this configuration's CTest entries: data_native, data_asan,
# data_wine, ...
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ORVALINK_TEST_SUFFIX wine)
elseif(ORVALINK_SANITIZE)
  set(ORVALINK_TEST_SUFFIX asan)
else()
  set(ORVALINK_TEST_SUFFIX native)
endif()
