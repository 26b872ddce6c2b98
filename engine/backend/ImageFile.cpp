/*
 * Turns PNG and JPEG bytes into 8-bit RGBA pixels and RGBA pixels into PNG bytes, from memory or
 * by way of a file. The file functions only move bytes and leave the picture work to the byte
 * functions. Those pick a codec by the leading bytes, give it a context object that outlives any
 * longjmp, and log the message left there on failure. Decoding goes into a local picture that
 * replaces the caller's only after success.
 */
#include "engine/backend/ImageFile.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// After <cstdio>: jpeglib.h uses FILE without including its header.
#include <jpeglib.h>
#include <png.h>

#include "engine/Log.h"

namespace engine {

namespace {

// Larger pictures than any texture a phone takes are refused before their pixels are allocated:
// a file of a few bytes can claim any size.
constexpr png_uint_32 kMaxSide = 16384;
// 2^26 pixels are 256 MiB of RGBA. A picture of 8192 x 8192 just fits, while 16384 x 16384 passes
// the side limit and is refused here.
constexpr size_t kMaxPixels = size_t{1} << 26;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// libpng and libjpeg report failures by a longjmp back into the function that set the jump: that
// function reads none of its own variables after the jump, and what it fills in lives in a context
// owned by its caller, so no destructor is skipped and no value is lost.
struct PngContext {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data = nullptr;  // reading
    size_t size = 0;
    size_t offset = 0;
    std::vector<uint8_t>* written = nullptr;  // writing
    std::vector<png_bytep> rows;
    std::string error;
};

// libpng requires that its error handler does not return. The message is copied into the context
// first, because the jump abandons the frames that lead here.
void pngError(png_structp png, png_const_charp message) {
    static_cast<PngContext*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// An empty handler keeps warnings quiet; with a null one libpng would print them to stderr.
void pngWarning(png_structp, png_const_charp) {}

// Hands libpng the next `count` bytes. The offset never passes the size, so the subtraction cannot
// wrap, whereas offset + count could.
void pngRead(png_structp png, png_bytep target, size_t count) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    if (context->size - context->offset < count) png_error(png, "the file ends early");
    std::memcpy(target, context->data + context->offset, count);
    context->offset += count;
}

void pngWrite(png_structp png, png_bytep data, size_t count) {
    auto* written = static_cast<PngContext*>(png_get_io_ptr(png))->written;
    written->insert(written->end(), data, data + count);
}

// Nothing is buffered, since pngWrite appends straight to the vector. The function must still
// exist: given null, libpng would flush its io pointer as if it were a FILE.
void pngFlush(png_structp) {}

// The sides are tested first, so the product is at most 2^28 and cannot overflow even a 32-bit
// size_t.
bool tooLarge(size_t width, size_t height) {
    return width > kMaxSide || height > kMaxSide || width * height > kMaxPixels;
}

bool decodePng(PngContext& c, Image& out) {
    c.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &c, pngError, pngWarning);
    c.info = c.png ? png_create_info_struct(c.png) : nullptr;
    // One test covers both failures, as `info` is also null when `png` could not be made.
    if (!c.info) {
        png_destroy_read_struct(&c.png, nullptr, nullptr);
        c.error = "out of memory";
        return false;
    }
    // Every png_error below lands here, with the message already in the context. `out` may be half
    // filled by then, so the caller must discard it.
    if (setjmp(png_jmpbuf(c.png))) {
        png_destroy_read_struct(&c.png, &c.info, nullptr);
        return false;
    }
    png_set_read_fn(c.png, &c, pngRead);
    png_set_user_limits(c.png, kMaxSide, kMaxSide);
    png_read_info(c.png, c.info);
    const png_uint_32 width = png_get_image_width(c.png, c.info);
    const png_uint_32 height = png_get_image_height(c.png, c.info);
    if (tooLarge(width, height)) png_error(c.png, "the picture is too large");
    const int type = png_get_color_type(c.png, c.info);
    // Every colour type and depth becomes 8-bit RGBA. Sixteen-bit samples keep their high byte.
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(c.png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(c.png, c.info) < 8)
        png_set_expand_gray_1_2_4_to_8(c.png);
    if (png_get_valid(c.png, c.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(c.png);
    png_set_strip_16(c.png);
    // `type` describes the file, so pictures whose alpha comes from tRNS get here too. libpng adds
    // the filler only to rows that still lack alpha once tRNS is expanded, so their transparency
    // survives.
    if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_filler(c.png, 0xFF, PNG_FILLER_AFTER);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(c.png);
    png_set_interlace_handling(c.png);
    // Applies the transformations requested above, so that png_get_rowbytes reports the converted
    // row; requests must therefore come before it.
    png_read_update_info(c.png, c.info);
    const size_t stride = static_cast<size_t>(width) * 4;
    // libpng writes whole rows through bare pointers, so a row must be exactly four bytes per
    // pixel: 400 for a width of 100.
    if (png_get_rowbytes(c.png, c.info) != stride) png_error(c.png, "unexpected row layout");
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(stride * height);
    c.rows.resize(height);
    // The pointers lead into out.rgba, which must not be resized until the image is read.
    for (size_t y = 0; y < height; ++y) c.rows[y] = out.rgba.data() + y * stride;
    png_read_image(c.png, c.rows.data());
    // What follows the pixels (text, time, the end chunk) is not read: a file cut after its
    // pixels still shows.
    png_destroy_read_struct(&c.png, &c.info, nullptr);
    return true;
}

bool encodePng(PngContext& c, const Image& image) {
    c.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &c, pngError, pngWarning);
    c.info = c.png ? png_create_info_struct(c.png) : nullptr;
    if (!c.info) {
        png_destroy_write_struct(&c.png, nullptr);
        c.error = "out of memory";
        return false;
    }
    // An error can leave the first part of a PNG in the output vector; encodePngBytes clears it.
    if (setjmp(png_jmpbuf(c.png))) {
        png_destroy_write_struct(&c.png, &c.info);
        return false;
    }
    png_set_write_fn(c.png, &c, pngWrite, pngFlush);
    png_set_IHDR(c.png, c.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(c.png, c.info);
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) png_write_row(c.png, image.rgba.data() + y * stride);
    png_write_end(c.png, nullptr);
    png_destroy_write_struct(&c.png, &c.info);
    return true;
}

struct JpegContext {
    struct Error {
        jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it is one to the whole
        std::jmp_buf jump;
    };
    jpeg_decompress_struct info{};
    Error error{};
    std::vector<JSAMPLE> row;
    std::string message;
};

// Replaces libjpeg's default handler, which would end the process. The text is formatted after the
// jump, from the error state kept in `info`.
[[noreturn]] void jpegExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegContext::Error*>(info->err);
    std::longjmp(error->jump, 1);
}

// Warnings (a file cut short, a damaged scan) are not printed: libjpeg goes on decoding, filling
// in what is missing, as the table has always shown such files.
void jpegQuiet(j_common_ptr) {}

bool decodeJpeg(JpegContext& c, const uint8_t* data, size_t size, Image& out) {
    // jpeg_std_error fills the whole manager, so the two handlers are replaced after it, and all
    // of this precedes jpeg_create_decompress, which can itself report an error.
    c.info.err = jpeg_std_error(&c.error.manager);
    c.error.manager.error_exit = jpegExit;
    c.error.manager.output_message = jpegQuiet;
    if (setjmp(c.error.jump)) {
        char message[JMSG_LENGTH_MAX] = {};
        c.error.manager.format_message(reinterpret_cast<j_common_ptr>(&c.info), message);
        c.message = message;
        jpeg_destroy_decompress(&c.info);
        return false;
    }
    jpeg_create_decompress(&c.info);
    jpeg_mem_src(&c.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&c.info, TRUE);
    // The header is enough to know the size, so a refusal comes before any pixel memory is taken.
    if (tooLarge(c.info.image_width, c.info.image_height)) {
        c.message = "the picture is too large";
        jpeg_destroy_decompress(&c.info);
        return false;
    }
    // Four components are CMYK (Adobe's, stored inverted); everything else is asked for as RGB.
    const bool cmyk = c.info.num_components == 4;
    c.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&c.info);
    const size_t width = c.info.output_width, height = c.info.output_height;
    const size_t components = c.info.output_components;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(width * height * 4);
    c.row.resize(width * components);
    while (c.info.output_scanline < height) {
        JSAMPROW rows[1] = {c.row.data()};
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const size_t y = c.info.output_scanline;
        if (jpeg_read_scanlines(&c.info, rows, 1) != 1) break;
        uint8_t* target = out.rgba.data() + y * width * 4;
        for (size_t x = 0; x < width; ++x, target += 4) {
            const JSAMPLE* p = &c.row[x * components];
            if (cmyk) {
                const unsigned k = p[3];
                // Inverted storage makes 255 mean no ink, so multiplying by black gives the colour
                // directly: 200 with k = 128 becomes 200 * 128 / 255 = 100.
                target[0] = static_cast<uint8_t>(p[0] * k / 255);
                target[1] = static_cast<uint8_t>(p[1] * k / 255);
                target[2] = static_cast<uint8_t>(p[2] * k / 255);
            } else {
                target[0] = p[0], target[1] = p[1], target[2] = p[2];
            }
            target[3] = 255;
        }
    }
    jpeg_finish_decompress(&c.info);
    jpeg_destroy_decompress(&c.info);
    return true;
}

// The length is compared first, so memcmp never reads past the end of short data.
bool startsWith(const uint8_t* data, size_t size, const uint8_t* prefix, size_t length) {
    return size >= length && std::memcmp(data, prefix, length) == 0;
}

}  // namespace

bool decodeImageBytes(const uint8_t* data, size_t size, const std::string& name, Image& out) {
    static constexpr uint8_t kJpegStart[2] = {0xFF, 0xD8};
    Image decoded;
    bool done = false;
    std::string error = "not a PNG or JPEG picture";
    if (data && startsWith(data, size, kPngSignature, sizeof kPngSignature)) {
        PngContext context;
        context.data = data;
        context.size = size;
        done = decodePng(context, decoded);
        error = context.error;
    } else if (data && startsWith(data, size, kJpegStart, sizeof kJpegStart)) {
        JpegContext context;
        done = decodeJpeg(context, data, size, decoded);
        error = context.message;
    }
    if (!done) {
        log("ImageFile: cannot decode %s: %s", name.c_str(), error.c_str());
        return false;
    }
    out = std::move(decoded);
    return true;
}

bool decodeImageFile(const std::string& path, Image& out) {
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log("ImageFile: cannot decode %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    uint8_t chunk[1 << 16];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it needs
    // the file still open.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("ImageFile: cannot decode %s: the file cannot be read", path.c_str());
        return false;
    }
    return decodeImageBytes(bytes.data(), bytes.size(), path, out);
}

bool encodePngBytes(const Image& image, std::vector<uint8_t>& out) {
    out.clear();
    if (!image.valid()) {
        log("ImageFile: cannot encode a picture without pixels");
        return false;
    }
    PngContext context;
    context.written = &out;
    if (encodePng(context, image)) return true;
    log("ImageFile: cannot encode a %dx%d picture: %s", image.width, image.height, context.error.c_str());
    out.clear();
    return false;
}

bool writePngFile(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched.
    if (!encodePngBytes(image, bytes)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose writes out what stdio still buffers, so a full disk may show up only here.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) log("ImageFile: cannot write %s: %s", path.c_str(), std::strerror(errno));
    return written;
}

}  // namespace engine
