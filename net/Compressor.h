#pragma once

#include <zlib.h>

/// zlib compression and inflation with streams that are set up once and reset between packets,
/// which gives the same bytes as a fresh stream per packet at a fraction of the cost. A stream
/// that cannot be reset is ended and set up afresh for the next packet.
class Compressor {
public:
    /// Sets up both streams; one that cannot be set up is tried again at its next call.
    Compressor();
    /// Ends both streams.
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    /// Compresses at level 9 in one finishing call; returns the compressed length, or -1 when the
    /// stream cannot be set up or the output does not fit.
    int compress(const unsigned char* in, unsigned inLength, unsigned char* out, unsigned outCapacity);
    /// Inflates in one finishing call; returns the inflated length, or -1 unless the input is
    /// exactly one whole zlib stream (its end and a valid checksum at the input's last byte) whose
    /// plaintext fits. On -1, `fault` (when given) receives why, as a static string.
    int decompress(const unsigned char* in, unsigned inLength, unsigned char* out, unsigned outCapacity,
                   const char** fault = nullptr);

private:
    // Set up the stream unless it is; false when zlib cannot.
    bool deflaterReady();
    bool inflaterReady();

    z_stream deflater_{};
    z_stream inflater_{};
    bool deflaterReady_ = false;
    bool inflaterReady_ = false;
};

/// Compresses at level 9 in one finishing call; the compressed length, or -1 on a zlib error.
int compress_memory(unsigned char* in, unsigned inLength, unsigned char* out, unsigned outCapacity);
/// Inflates one whole zlib stream in one finishing call; the inflated length, or -1 when the input
/// is not exactly one complete stream or its plaintext does not fit.
int decompress_memory(unsigned char* in, unsigned inLength, unsigned char* out, unsigned outCapacity);
