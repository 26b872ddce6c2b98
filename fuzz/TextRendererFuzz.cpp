// libFuzzer target for label text: any bytes as a label's text (invalid UTF-8, control
// characters, marks with no character under them, Thai, CJK, mixed scripts) at any size, in any
// box and alignment, lay out and render inside the picture, and measuring gives the layout's size.
//
// The input: a size byte (1 to 64 pixels), the box's width and height bytes (0: none), an
// alignment byte (horizontal: modulo 3; vertical: divided by 3, modulo 3), then up to 256 bytes
// of text (a long text in a narrow box is laid out once for every character it wraps at).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/backend/TextRenderer.h"

namespace {

constexpr size_t kHead = 4;
constexpr size_t kMaxText = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHead) return 0;
    engine::TextRequest request;
    request.fontName = "arial";
    request.fontSize = static_cast<float>(1 + data[0] % 64);
    request.dimensions = engine::Size(data[1], data[2]);
    request.hAlign = static_cast<engine::TextHAlignment>(data[3] % 3);
    request.vAlign = static_cast<engine::TextVAlignment>(data[3] / 3 % 3);
    request.text.assign(reinterpret_cast<const char*>(data + kHead), std::min(size - kHead, kMaxText));

    engine::TextRenderer& renderer = engine::TextRenderer::shared();
    const engine::TextRenderer::Layout layout = renderer.layout(request);
    const engine::Size measured = renderer.measure(request);
    if (measured.width != layout.width || measured.height != layout.height) std::abort();
    const engine::Image image = renderer.render(layout);
    if (image.valid() != (layout.width > 0 && layout.height > 0)) std::abort();
    if (image.valid() && (image.width != layout.width || image.height != layout.height)) std::abort();
    return 0;
}
