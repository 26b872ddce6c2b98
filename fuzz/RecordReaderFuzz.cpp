// libFuzzer target: any bytes read as a session record give a header and entries within their
// bounds up to the end, or stop at a fault named by its byte, never beyond what was read.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/RecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RecordReader reader(in);
    SessionRecord::Header header;
    if (!reader.readHeader(header)) {
        if (reader.error().empty() || reader.offset() > size) std::abort();
        return 0;
    }
    if (header.width == 0 || header.height == 0 || header.feeLevels.size() > SessionRecord::kMaxFeeLevels)
        std::abort();
    SessionRecord::Entry entry;
    while (reader.next(entry)) {
        if (entry.bytes.size() > SessionRecord::kMaxPayload || reader.offset() > size) std::abort();
        if (entry.kind == SessionRecord::Entry::Kind::FRAME &&
            !(entry.seconds >= 0 && std::isfinite(entry.seconds)))
            std::abort();
        if (entry.kind == SessionRecord::Entry::Kind::HEAD_IMAGE && !SessionRecord::isExtension(entry.text))
            std::abort();
    }
    // The end of the data, or a fault before it.
    if (reader.error().empty() && reader.offset() != size) std::abort();
    return 0;
}
