// Decodes a JPEG image for the view's tests.
#pragma once

#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <string>
#include <vector>

#include <jpeglib.h>

// The image as rows of RGB, top row first.
inline std::vector<unsigned char> decodeJpeg(const std::string& bytes, int& width, int& height) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}
