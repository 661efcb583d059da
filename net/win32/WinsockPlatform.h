// The system's transport: Winsock 1.1 bound at run time from wsock32.dll,
// hidden message windows and the program's nested message pump.
#pragma once

#include "net/NetPlatform.h"

namespace orvalink {

// Address of a wsock32.dll function (starting the library on first use);
// an empty name only loads and starts it. Throws ESocketException.
void* LoadWinsock(const char* name);

// The one platform instance of the process.
NetPlatform& WinsockPlatform();

}  // namespace orvalink
