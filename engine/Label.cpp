/*
 * Turns text into a tinted, textured quad, with measuring and rendering kept apart. Setters that
 * change the text or its layout write request_ and call refresh(), which measures at once and
 * marks the texture stale; the next draw() then renders once, however many changes came before it.
 * A texture belongs to the backend that made it, so textureOwner_ is kept beside texture_ and the
 * two change together.
 */
#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Scales one channel by another, with 255 standing for 1, and rounds to nearest: 128 and 129 give
// (16512 + 127) / 255 = 65, where plain division would cut 64.75 to 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

}  // namespace

Label* Label::create() {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) return nullptr;
    // Fills request_ directly rather than through the setters, so the single refresh() below
    // measures once, with every field in place.
    label->request_.text = text;
    label->request_.fontName = fontFile;
    label->request_.fontSize = fontSize;
    label->request_.dimensions = dimensions;
    label->request_.hAlign = hAlignment;
    label->request_.vAlign = vAlignment;
    label->refresh();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label::~Label() {
    dropTexture();
}

bool Label::init() {
    if (!Node::init()) return false;
    request_.fontName = "arial";
    request_.fontSize = 12;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::setString(const std::string& text) {
    if (text == request_.text) return;
    request_.text = text;
    refresh();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == request_.fontName) return;
    request_.fontName = fontName;
    refresh();
}

void Label::setFontSize(float size) {
    if (size == request_.fontSize) return;
    request_.fontSize = size;
    refresh();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, meaning no box on that axis, before the comparison: (-5, 40) after
    // (0, 40) changes nothing and skips the measuring.
    const Size box(width > 0 ? width : 0, height > 0 ? height : 0);
    if (box == request_.dimensions) return;
    request_.dimensions = box;
    refresh();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == request_.hAlign) return;
    request_.hAlign = alignment;
    refresh();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == request_.vAlign) return;
    request_.vAlign = alignment;
    refresh();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setHorizontalAlignment(hAlignment);
    setVerticalAlignment(vAlignment);
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // A repaint is enough here: neither the text's size nor its white texture depends on this
    // colour.
    markDirty();
}

void Label::refresh() {
    Backend* backend = Director::getInstance()->getBackend();
    // Measured now and not at draw time, so the content size can be read right after a setter;
    // without a backend the box stands in.
    setContentSize(backend ? backend->measureText(request_) : request_.dimensions);
    textureDirty_ = true;
    markDirty();
}

void Label::dropTexture() {
    // A texture of a backend that has since been replaced went away with it.
    if (texture_ && textureOwner_ == Director::getInstance()->getBackend())
        textureOwner_->destroyTexture(texture_);
    texture_ = 0;
    textureOwner_ = nullptr;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    Backend* backend = renderer.getBackend();
    if (!backend || request_.text.empty()) return;
    if (textureDirty_ || textureOwner_ != backend) {
        dropTexture();
        // Rendered white: colour and opacity are applied per vertex, so they change without a render.
        TextRequest white = request_;
        white.color = Color3B::WHITE;
        Size size;
        texture_ = backend->renderText(white, size);
        textureOwner_ = backend;
        // Cleared even when renderText() gave 0, so a failed render is tried again only after a
        // refresh() or a change of backend, not on each frame.
        textureDirty_ = false;
    }
    if (!texture_) return;
    const Size& size = getContentSize();
    const Color3B& tint = getDisplayedColor();
    const Color4B color(multiply(tint.r, textColor_.r), multiply(tint.g, textColor_.g),
                        multiply(tint.b, textColor_.b), multiply(getDisplayedOpacity(), textColor_.a));
    // The bottom corners take v = 1 and the top ones v = 0, since v grows downward in the texture.
    const Vertex corners[4] = {
        {transform.apply(Vec2(0, 0)), Vec2(0, 1), color},
        {transform.apply(Vec2(size.width, 0)), Vec2(1, 1), color},
        {transform.apply(Vec2(0, size.height)), Vec2(0, 0), color},
        {transform.apply(Vec2(size.width, size.height)), Vec2(1, 0), color},
    };
    renderer.drawQuad(texture_, corners);
}

}  // namespace engine
