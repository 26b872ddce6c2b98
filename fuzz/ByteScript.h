#pragma once

#include <cstddef>
#include <cstdint>

/// A fuzz input read as a script of bytes; past the end everything reads as zero, so a target
/// can take what a step needs without checking the length at every read.
struct ByteScript {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    /// True once every byte has been read.
    bool done() const { return at >= size; }
    /// The next byte, or 0 past the end.
    uint8_t byte() { return at < size ? data[at++] : 0; }
};
