#pragma once

#include "engine/Image.h"
#include "engine/Size.h"
#include "engine/TextRequest.h"

namespace engine {

/// Renders `request` through the shared TextRenderer into `out`: the glyphs' coverage as alpha,
/// the request's colour in every pixel. `outSize` receives the text's size in design units even
/// when nothing could be drawn; false for an empty text or when no font opens.
bool renderTextImage(const TextRequest& request, Image& out, Size& outSize);

}  // namespace engine
