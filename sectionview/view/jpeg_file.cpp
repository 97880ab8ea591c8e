// Encoding of a bottom-up BGR bitmap as a JPEG image in memory, and writing it to a file.
#include "sectionview/view/jpeg_file.h"

#include "platform/winpath.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// base must stay the first member: the library knows only its address, and OnError casts that back
// to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Must not return to the library, whose own handler would end the process. The text is saved
// before the jump.
void OnError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {} // warnings are not shown anywhere

} // namespace

std::string EncodeJpeg(const QV_Bitmap& bitmap, int quality) {
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.bits.size() < static_cast<std::size_t>(bitmap.stride) * bitmap.height)
        throw JpegError("no picture to save");
    // rows top first, red-green-blue, as the encoder takes them
    std::vector<unsigned char> rgb(static_cast<std::size_t>(bitmap.width) * 3 * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        // Flips the rows: with height 3, output row 0 comes from stored row 2.
        const uint8_t* src =
            bitmap.bits.data() + static_cast<std::size_t>(bitmap.height - 1 - y) * bitmap.stride;
        unsigned char* dst = rgb.data() + static_cast<std::size_t>(y) * bitmap.width * 3;
        for (int x = 0; x < bitmap.width; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }

    jpeg_compress_struct info{};
    ErrorManager err{};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    // The jump from OnError lands here and runs no destructors, so objects that own memory, like
    // rgb, are created before this point.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        throw JpegError(err.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = static_cast<JDIMENSION>(bitmap.width);
    info.image_height = static_cast<JDIMENSION>(bitmap.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the colour space set above, and must precede the quality, which it would otherwise
    // reset.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.next_scanline) * bitmap.width * 3;
        // Advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copied before the free below, since the library allocated the buffer and leaves it to the
    // caller.
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

void WriteJpegFile(const QV_Bitmap& bitmap, const std::string& path, int quality) {
    // Encoding finishes before the write begins, so a JpegError leaves an existing file untouched.
    platform::writeFileReplacing(path, EncodeJpeg(bitmap, quality));
}
