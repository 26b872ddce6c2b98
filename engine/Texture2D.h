#pragma once

#include <string>

#include "engine/Backend.h"
#include "engine/Ref.h"
#include "engine/Size.h"

namespace engine {

/// A picture loaded into the backend. One pixel is one design unit: pictures are made for the
/// design resolution and the whole scene is scaled to the screen.
class Texture2D : public Ref {
public:
    /// Wraps a backend texture of `pixelSize`; the new object owns `id` and frees it.
    Texture2D(TextureId id, const Size& pixelSize, std::string path);
    ~Texture2D() override;

    /// The backend texture; 0 when there are no pixels (no backend, or a placeholder).
    TextureId getId() const { return id_; }
    /// Size in pixels.
    const Size& getContentSizeInPixels() const { return size_; }
    /// Size in design units.
    const Size& getContentSize() const { return size_; }
    int getPixelsWide() const { return static_cast<int>(size_.width); }
    int getPixelsHigh() const { return static_cast<int>(size_.height); }
    /// The full path the texture was loaded from (empty for made-up textures).
    const std::string& getPath() const { return path_; }
    /// True for the stand-in used when a picture is missing.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }

private:
    TextureId id_;
    Backend* backend_;  // the backend that made id_
    Size size_;
    std::string path_;
    bool placeholder_ = false;
};

}  // namespace engine
