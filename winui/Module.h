// The module our code was linked into: the program's executable, or the
// gauge DLL inside the simulator. Inside a DLL a null module handle names
// the simulator's executable, so classes, resources and windows always take
// this handle instead.
#pragma once

#include <windows.h>

namespace winui {

HINSTANCE ModuleInstance();

}  // namespace winui
