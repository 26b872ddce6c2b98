#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Rect.h"

namespace engine {

class SpriteFrame;
class Texture2D;

/// A node showing a sprite frame (a region of a texture), tinted by its colour and opacity.
/// Anchored at its centre. A missing frame or picture logs one line and shows a placeholder.
class Sprite : public Node {
public:
    /// An empty sprite (nothing drawn, zero size), autoreleased.
    static Sprite* create();
    /// A sprite of the picture file `filename` (found on the search path), autoreleased.
    static Sprite* create(const std::string& filename);
    /// A sprite of the cached frame `frameName`, autoreleased.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);

    /// Shows `frame`; the content size becomes the frame's original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached frame `frameName` (a placeholder when it is missing).
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    /// Shows the whole of `texture`.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const;
    /// Shows `rect` (texture pixels) of the current texture.
    void setTextureRect(const Rect& rect);
    /// Mirrors the picture (not the children) left-right.
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    /// Mirrors the picture (not the children) top-bottom.
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;

private:
    SpriteFrame* frame_ = nullptr;
    bool flippedX_ = false, flippedY_ = false;
};

}  // namespace engine
