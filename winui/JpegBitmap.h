// Decodes a JPEG picture into a 24-bit device-independent bitmap.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace winui {

// Returns nullptr for data that is not a readable JPEG; error (when given)
// then says why. The caller owns the bitmap (DeleteObject).
HBITMAP DecodeJpegToBitmap(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
HBITMAP LoadJpegResource(const char* name, std::string* error = nullptr);

}  // namespace winui
