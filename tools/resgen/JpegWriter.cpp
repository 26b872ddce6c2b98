/*
 * Encodes a cairo picture as JPEG through libjpeg, converting and writing one scanline at a time
 * so that a single row buffer is enough.
 */
#include "JpegWriter.h"

#include <jpeglib.h>
#include <cstdio>
#include <vector>

bool JpegWriter::write(const Canvas& picture, const std::string& path, int quality) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above and also reset the quality, so this
    // call has to stay between the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);

    cairo_surface_t* surface = picture.surface();
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width()) * 3);
    // The library advances next_scanline with each row written, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        // Cairo keeps native-endian 32-bit ARGB words.
        const auto* src = reinterpret_cast<const uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < picture.width(); ++x) {
            // Shifting whole words gives the right channels on either byte order; the alpha byte
            // is dropped.
            row[x * 3 + 0] = static_cast<JSAMPLE>((src[x] >> 16) & 0xff);
            row[x * 3 + 1] = static_cast<JSAMPLE>((src[x] >> 8) & 0xff);
            row[x * 3 + 2] = static_cast<JSAMPLE>(src[x] & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes buffered data, so a full disk may only show up here.
    return std::fclose(file) == 0;
}
