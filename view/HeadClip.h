#pragma once

#include <string>

namespace engine {
class ClippingNode;
class Node;
struct Size;
}  // namespace engine

/// Round head pictures: a picture clipped to the circle that fills a square cell, as the seats,
/// the previous-hand record and the player information show them.
class HeadClip {
public:
    /// A clip of `size` anchored at its centre, showing `content` (retained) centred in it through
    /// a filled circle of diameter `size.width` drawn as a 360-point polygon. Autoreleased.
    static engine::ClippingNode* create(engine::Node* content, const engine::Size& size);
    /// The picture in the file `path`, scaled separately in x and y to `size` (a file that does
    /// not load shows the engine's placeholder picture). Autoreleased.
    static engine::Node* picture(const std::string& path, const engine::Size& size);
    /// Empties the clip's stencil and takes the clip out of its parent.
    static void remove(engine::ClippingNode* clip);
};
