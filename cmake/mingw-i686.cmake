# Cross build for 32-bit Windows with MinGW-w64, for the simulators' era:
# Windows XP SP2 or later, any i686 CPU.
#  - The win32-thread variant of the toolchain: the posix one links
#    winpthread, which imports GetTickCount64 (Vista) into every binary.
#  - Plain i686 code with x87 arithmetic, no SSE/SSE2.
#  - CRT_fp8.o: start-up sets the x87 precision control to 53 bits (the
#    system's default; the CRT's own default is 64), so double arithmetic
#    rounds as it does on other platforms.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_DLLTOOL i686-w64-mingw32-dlltool)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_C_FLAGS_INIT "-march=i686 -mfpmath=387")
set(CMAKE_CXX_FLAGS_INIT "-march=i686 -mfpmath=387")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${CMAKE_FIND_ROOT_PATH}/lib/CRT_fp8.o")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static ${CMAKE_FIND_ROOT_PATH}/lib/CRT_fp8.o")
