/*
 * Compresses and inflates whole buffers with zlib streams that are reused from call to call. Each
 * call points the stream at its buffers, runs it once, takes the output length and resets the
 * stream for the next call. The free functions do this on a Compressor kept per thread.
 */
#include "net/Compressor.h"

Compressor::Compressor() {
    deflaterReady_ = deflateInit(&deflater_, 9) == Z_OK;
    inflaterReady_ = inflateInit(&inflater_) == Z_OK;
}

Compressor::~Compressor() {
    if (deflaterReady_) deflateEnd(&deflater_);
    if (inflaterReady_) inflateEnd(&inflater_);
}

int Compressor::compress(const unsigned char* in, unsigned inLength, unsigned char* out,
                         unsigned outCapacity) {
    if (!deflaterReady_ || in == nullptr || out == nullptr) return -1;
    // zlib declares next_in without const by default but does not write to the input.
    deflater_.next_in = const_cast<unsigned char*>(in);
    deflater_.avail_in = inLength;
    deflater_.next_out = out;
    deflater_.avail_out = outCapacity;
    const int status = deflate(&deflater_, Z_FINISH);
    // The length has to be taken before the reset, which sets total_out back to zero.
    const int length = static_cast<int>(deflater_.total_out);
    deflaterReady_ = deflateReset(&deflater_) == Z_OK;
    // A stream that did not reach its end would be cut short on the wire.
    return status == Z_STREAM_END ? length : -1;
}

int Compressor::decompress(const unsigned char* in, unsigned inLength, unsigned char* out,
                           unsigned outCapacity) {
    if (!inflaterReady_ || in == nullptr || out == nullptr) return -1;
    inflater_.next_in = const_cast<unsigned char*>(in);
    inflater_.avail_in = inLength;
    inflater_.next_out = out;
    inflater_.avail_out = outCapacity;
    inflate(&inflater_, Z_FINISH);
    const int length = static_cast<int>(inflater_.total_out);
    // A failed reset leaves the flag false, so later calls on this object return -1.
    inflaterReady_ = inflateReset(&inflater_) == Z_OK;
    return inflaterReady_ ? length : -1;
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
