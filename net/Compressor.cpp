#include "net/Compressor.h"

Compressor::Compressor() {
    deflaterReady();
    inflaterReady();
}

Compressor::~Compressor() {
    if (deflaterReady_) deflateEnd(&deflater_);
    if (inflaterReady_) inflateEnd(&inflater_);
}

bool Compressor::deflaterReady() {
    if (!deflaterReady_) {
        deflater_ = z_stream{};
        deflaterReady_ = deflateInit(&deflater_, 9) == Z_OK;
    }
    return deflaterReady_;
}

bool Compressor::inflaterReady() {
    if (!inflaterReady_) {
        inflater_ = z_stream{};
        inflaterReady_ = inflateInit(&inflater_) == Z_OK;
    }
    return inflaterReady_;
}

int Compressor::compress(const unsigned char* in, unsigned inLength, unsigned char* out,
                         unsigned outCapacity) {
    if (in == nullptr || out == nullptr || !deflaterReady()) return -1;
    deflater_.next_in = const_cast<unsigned char*>(in);
    deflater_.avail_in = inLength;
    deflater_.next_out = out;
    deflater_.avail_out = outCapacity;
    const int status = deflate(&deflater_, Z_FINISH);
    const int length = static_cast<int>(deflater_.total_out);
    // A stream that cannot be reset is ended; the next packet sets up a fresh one.
    if (deflateReset(&deflater_) != Z_OK) {
        deflateEnd(&deflater_);
        deflaterReady_ = false;
    }
    // A stream that did not reach its end would be cut short on the wire.
    return status == Z_STREAM_END ? length : -1;
}

namespace {

// Why one finishing inflate call did not yield exactly one whole stream, or null when it did.
// Only a stream that ends, checksum checked, at the input's last byte is sound: anything less is
// a corrupt or cut packet, anything more is not what the sender framed.
const char* inflateFault(int status, const z_stream& stream) {
    switch (status) {
        case Z_STREAM_END:
            return stream.avail_in == 0 ? nullptr : "bytes follow the end of the stream";
        case Z_DATA_ERROR:
            // zlib names the fault: "incorrect header check", "incorrect data check", ...
            return stream.msg != nullptr ? stream.msg : "corrupt stream";
        case Z_NEED_DICT:
            return "the stream asks for a preset dictionary";
        case Z_BUF_ERROR:
            return stream.avail_out == 0 ? "the plaintext does not fit" : "the stream is cut short";
        case Z_MEM_ERROR:
            return "out of memory";
        default:
            return "the stream did not end";
    }
}

}  // namespace

int Compressor::decompress(const unsigned char* in, unsigned inLength, unsigned char* out,
                           unsigned outCapacity, const char** fault) {
    const char* why = "the inflate stream cannot be set up";
    int length = -1;
    if (in != nullptr && out != nullptr && inflaterReady()) {
        inflater_.next_in = const_cast<unsigned char*>(in);
        inflater_.avail_in = inLength;
        inflater_.next_out = out;
        inflater_.avail_out = outCapacity;
        why = inflateFault(inflate(&inflater_, Z_FINISH), inflater_);
        length = static_cast<int>(inflater_.total_out);
        if (inflateReset(&inflater_) != Z_OK) {
            // Only this packet is lost: the next one sets up a fresh stream.
            inflateEnd(&inflater_);
            inflaterReady_ = false;
            if (why == nullptr) why = "the inflate stream cannot be reset";
        }
    }
    if (why == nullptr) return length;
    if (fault != nullptr) *fault = why;
    return -1;
}

namespace {

// One pair of streams per thread, so threads never share stream state and need no lock.
Compressor& threadCompressor() {
    thread_local Compressor compressor;
    return compressor;
}

}  // namespace

int compress_memory(unsigned char* in, unsigned inLength, unsigned char* out, unsigned outCapacity) {
    return threadCompressor().compress(in, inLength, out, outCapacity);
}

int decompress_memory(unsigned char* in, unsigned inLength, unsigned char* out, unsigned outCapacity) {
    return threadCompressor().decompress(in, inLength, out, outCapacity);
}
