#include "platform/gdi/GdiObject.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace
{
constexpr unsigned kMaxJpegSide = 16384;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decoder, which gives up on the file.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}
}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, CBitmapBits& out)
{
    if (!data || size < 4 || size > 0xFFFFFFFFu)
        return false;
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
    // What is allocated while libjpeg may still jump lives outside this frame, so that a jump
    // neither leaks it nor leaves it indeterminate.
    static thread_local CBitmapBits bits;
    static thread_local std::vector<JSAMPLE> row;
    bits = CBitmapBits();
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        bits = CBitmapBits();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > kMaxJpegSide || info.image_height > kMaxJpegSide)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    bits.width = static_cast<int>(info.output_width);
    bits.height = static_cast<int>(info.output_height);
    bits.pixels.assign(static_cast<size_t>(bits.width) * static_cast<size_t>(bits.height), 0);
    row.assign(static_cast<size_t>(bits.width) * 3, 0);
    while (info.output_scanline < info.output_height)
    {
        const size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            break;
        for (size_t x = 0; x < static_cast<size_t>(bits.width); ++x)
            bits.pixels[y * static_cast<size_t>(bits.width) + x] =
                (static_cast<uint32_t>(row[x * 3]) << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out = std::move(bits);
    bits = CBitmapBits();
    return true;
}
