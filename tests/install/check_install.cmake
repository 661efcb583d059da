# Installs the Windows build into a scratch folder and checks that what a
# user copies is all there: the program, its reference files with the
# attributions their licences require, and both gauges.
# cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file Orvalink.exe orvalink.dat fir.dat Worldmap.dat NOTICE gauge/fs2000/orvalink.gau gauge/fs2004/orvalink.gau)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
