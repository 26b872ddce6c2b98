#include "engine/Texture2D.h"

#include "engine/Director.h"

namespace engine {

Texture2D::Texture2D(TextureId id, const Size& pixelSize, std::string path)
    : id_(id), backend_(Director::getInstance()->getBackend()), size_(pixelSize), path_(std::move(path)) {}

Texture2D::~Texture2D() {
    // A texture outliving a switch of backends has nothing left to free.
    if (id_ != 0 && backend_ && backend_ == Director::getInstance()->getBackend())
        backend_->destroyTexture(id_);
}

}  // namespace engine
