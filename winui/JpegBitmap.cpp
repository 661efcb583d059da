/*
 * Decodes JPEG bytes with libjpeg into a top-down 24-bit DIB section, either from memory or from
 * an RCDATA resource of the module. Fatal libjpeg errors jump back into Decode through
 * setjmp/longjmp. That path frees the decompressor and copies libjpeg's text into a caller buffer,
 * while warnings are dropped. The public functions turn an empty message into a generic one.
 */
#include "winui/JpegBitmap.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include "winui/Module.h"

extern "C" {
#include <jpeglib.h>
}

namespace winui {
namespace {

// libjpeg reports fatal errors through error_exit; we leave with longjmp (no
// C++ objects with destructors live between setjmp and the call).
struct ErrorManager {
    // base must stay the first member: libjpeg hands back a pointer to it, which OnError casts to
    // the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings and trace output are ignored, and decoding goes on.
void OnMessage(j_common_ptr, int) {}

HBITMAP Decode(const std::uint8_t* data, std::size_t size, char* messageOut) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    std::memset(&info, 0, sizeof(info));
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    errors.message[0] = '\0';
    HBITMAP bitmap = nullptr;

    // Reached again from OnError with a nonzero value; cleans up and passes libjpeg's message out.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (bitmap) DeleteObject(bitmap);
        std::snprintf(messageOut, JMSG_LENGTH_MAX, "%s", errors.message);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Asks libjpeg for three bytes a pixel in RGB order, matching the 24-bit bitmap.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;  // top-down rows
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        jpeg_destroy_decompress(&info);
        std::strcpy(messageOut, "cannot create bitmap");
        return nullptr;
    }
    auto* rows = static_cast<std::uint8_t*>(bits);
    while (info.output_scanline < info.output_height) {
        // Each scanline is decoded straight into its row of the bitmap, then its bytes are swapped
        // in place, since a DIB stores blue first.
        std::uint8_t* row = rows + static_cast<std::size_t>(info.output_scanline) * stride;
        JSAMPROW line = row;
        jpeg_read_scanlines(&info, &line, 1);
        for (int x = 0; x < width; ++x) std::swap(row[x * 3], row[x * 3 + 2]);  // RGB -> BGR
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return bitmap;
}

}  // namespace

HBITMAP DecodeJpegToBitmap(const std::uint8_t* data, std::size_t size, std::string* error) {
    // Fewer than 4 bytes cannot hold a JPEG's start and end markers.
    if (!data || size < 4) {
        if (error) *error = "not a JPEG picture";
        return nullptr;
    }
    char message[JMSG_LENGTH_MAX] = {};
    HBITMAP bitmap = Decode(data, size, message);
    if (!bitmap && error) *error = message[0] ? message : "not a JPEG picture";
    return bitmap;
}

HBITMAP LoadJpegResource(const char* name, std::string* error) {
    HRSRC found = FindResourceA(ModuleInstance(), name, RT_RCDATA);
    if (!found) {
        if (error) *error = "picture resource missing";
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(ModuleInstance(), found);
    // A failed load leaves bytes null, which DecodeJpegToBitmap reports as not a JPEG picture.
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    DWORD size = SizeofResource(ModuleInstance(), found);
    return DecodeJpegToBitmap(static_cast<const std::uint8_t*>(bytes), size, error);
}

}  // namespace winui
