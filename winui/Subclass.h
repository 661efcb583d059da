// Subclassing of a control's window procedure, as the common controls'
// SetWindowSubclass does it, with its bookkeeping kept in the process.
// The common controls' version finds its chain through a window property on
// every message, and under Wine each of those is a round trip to the window
// server: the list views alone took thousands of them at start-up.
//
// The procedures are chained as installed, the last one first; each passes a
// message on with CallNextSubclass. They see the window's messages in the
// window's own character set (ANSI or Unicode), as with SetWindowSubclass.
// A chain ends with its window.
#pragma once

#include <windows.h>

namespace winui {

using SubclassProc = LRESULT(CALLBACK*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR data);

// Puts PROC in front of the window's procedure; the pair PROC and ID names
// it. Installing the pair again only changes its data.
bool InstallSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id, DWORD_PTR data);
// Takes the pair out of the chain; a pair not installed is no error.
void RemoveSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id);
// From inside a subclass procedure: the message to the next procedure in the
// chain, and at its end to the window's own.
LRESULT CallNextSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace winui
