/*
 * Records a frame's draws and clips as a command list, compares two such lists, and plays one back
 * into a backend. Recording appends to shared vertex, index and point pools and keeps offsets into
 * them, while the stack of open clips supplies the bounds and fingerprint that each new draw
 * starts from. The comparison looks at draws only, through fingerprint and bounds, so whatever
 * changes the pixels of a draw has to reach its fingerprint. Playback walks the commands in
 * recorded order and can leave out what lies outside an area.
 */
#include "engine/DisplayList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// A 64-bit hash of `size` bytes mixed into `hash`, eight bytes at a time.
uint64_t mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Folding the high bits back down after the multiplication lets them influence the low bits in
    // the next step.
    auto step = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // Copying through memcpy avoids reading a uint64_t from an address that may not be aligned
        // for one.
        std::memcpy(&word, bytes + i, 8);
        step(word);
    }
    // The tail starts from the size, so inputs that differ only in trailing zero bytes still end
    // differently. For 10 bytes, the loop takes the first 8 and the tail becomes 10 shifted left
    // by 16, with the last two bytes below it.
    uint64_t tail = size;
    for (; i < size; ++i) tail = tail << 8 | bytes[i];
    step(tail);
    return hash;
}

// The overlap of two rectangles; a negative size when they do not meet.
Rect intersection(const Rect& a, const Rect& b) {
    // Spans 0 to 10 and 15 to 20 give minX 15 and maxX 10, hence a width of -5. A negative size
    // survives further intersections, because the minimum can only grow and the maximum only
    // shrink.
    const float minX = std::max(a.getMinX(), b.getMinX()), minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX()), maxY = std::min(a.getMaxY(), b.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

bool isEmpty(const Rect& r) {
    // Zero sizes do not count as empty, so boxes that merely share an edge still meet and a flat
    // box is kept.
    return r.size.width < 0 || r.size.height < 0;
}

Rect boxOf(const Vec2* points, int count) {
    // Needs at least one point, which pushClip checks before calling.
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

void DisplayList::clear() {
    commands_.clear();
    draws_.clear();
    clips_.clear();
    // Clips left open by the last recording must not cut the draws of the next one.
    openClips_.clear();
    vertices_.clear();
    indices_.clear();
    points_.clear();
}

void DisplayList::addTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount) {
    if (!vertices || vertexCount <= 0 || !indices || indexCount < 3) return;
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
    }
    Rect bounds(minX, minY, maxX - minX, maxY - minY);
    uint64_t fingerprint = 0;
    if (!openClips_.empty()) {
        // The innermost clip is enough, since its bounds and fingerprint already include those of
        // the clips around it.
        const Clip& clip = clips_[openClips_.back()];
        bounds = intersection(bounds, clip.bounds);
        // Wholly outside its clip it paints nothing, in this frame or any other.
        if (isEmpty(bounds)) return;
        fingerprint = clip.fingerprint;
    }
    // Each mix continues from the previous result, so the clip, texture, vertices and indices all
    // count. The indices are hashed as given, relative to this draw's own vertices, so the draw's
    // place in the pools does not affect the match.
    fingerprint = mix(fingerprint, &texture, sizeof texture);
    fingerprint = mix(fingerprint, vertices, sizeof(Vertex) * static_cast<size_t>(vertexCount));
    fingerprint = mix(fingerprint, indices, sizeof(uint16_t) * static_cast<size_t>(indexCount));
    // The offsets are the pool sizes before this draw's data is appended, so this has to come
    // before the two inserts.
    draws_.push_back({texture, static_cast<int>(vertices_.size()), vertexCount,
                      static_cast<int>(indices_.size()), indexCount, bounds, fingerprint});
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back({Kind::DRAW, static_cast<int>(draws_.size()) - 1});
}

void DisplayList::pushClip(const Vec2* points, int count) {
    // The size of -1 makes a clip without points empty: each draw inside it is dropped while
    // recording. The clip is still recorded, so that its popClip has something to match.
    Clip clip{static_cast<int>(points_.size()), std::max(0, count), Rect(0, 0, -1, -1), 0};
    if (points && count > 0) {
        points_.insert(points_.end(), points, points + count);
        clip.bounds = boxOf(points, count);
        clip.fingerprint = mix(0, points, sizeof(Vec2) * static_cast<size_t>(count));
    }
    if (!openClips_.empty()) {
        // This reference points into clips_ and must not be used after the push_back below, which
        // may move the elements.
        const Clip& outer = clips_[openClips_.back()];
        clip.bounds = intersection(clip.bounds, outer.bounds);
        // Mixing in the outer fingerprint means that a change to an outer clip also changes the
        // draws in the clips nested inside it.
        clip.fingerprint = mix(clip.fingerprint, &outer.fingerprint, sizeof outer.fingerprint);
    }
    clips_.push_back(clip);
    openClips_.push_back(static_cast<int>(clips_.size()) - 1);
    commands_.push_back({Kind::PUSH, openClips_.back()});
}

void DisplayList::popClip() {
    // An unmatched pop is ignored, so replay never meets more pops than pushes. The clip itself
    // stays in clips_, because its PUSH command still refers to it.
    if (openClips_.empty()) return;
    openClips_.pop_back();
    commands_.push_back({Kind::POP, 0});
}

Rect DisplayList::damageSince(const DisplayList& previous) const {
    // The scratch members are rewritten here although the method is const, so calls on the same
    // list must not overlap.
    previousDraws_.clear();
    for (size_t j = 0; j < previous.draws_.size(); ++j)
        previousDraws_.emplace_back(previous.draws_[j].fingerprint, static_cast<int>(j));
    std::sort(previousDraws_.begin(), previousDraws_.end());
    matched_.assign(previous.draws_.size(), false);

    // The flag lets the first box replace the initial rectangle instead of being united with it,
    // which could stretch the damage to the origin.
    bool damaged = false;
    Rect damage;
    auto add = [&](const Rect& bounds) {
        damage = damaged ? damage.unionWithRect(bounds) : bounds;
        damaged = true;
    };
    // Shared draws are taken in order: each one after the last taken in the previous list.
    int lastTaken = -1;
    for (const Draw& draw : draws_) {
        // Sorted pairs make this the first previous draw with the same fingerprint and an index
        // above lastTaken. With A B C before and A C B now, A takes 0 and C takes 2; B then
        // searches from 3, finds nothing and is damaged. Repeated identical draws are paired off
        // one by one.
        const auto found = std::lower_bound(previousDraws_.begin(), previousDraws_.end(),
                                            std::make_pair(draw.fingerprint, lastTaken + 1));
        if (found != previousDraws_.end() && found->first == draw.fingerprint) {
            lastTaken = found->second;
            matched_[static_cast<size_t>(lastTaken)] = true;
        } else {
            add(draw.bounds);
        }
    }
    // Draws left unmatched in the previous list vanished or changed order, so the area they
    // covered needs repainting too. In the example above, the old B at index 1 is added here.
    for (size_t j = 0; j < previous.draws_.size(); ++j) {
        if (!matched_[j]) add(previous.draws_[j].bounds);
    }
    return damaged ? damage : Rect::ZERO;
}

void DisplayList::replay(Backend& backend, const Rect* area) const {
    auto touches = [area](const Rect& bounds) { return !area || !isEmpty(intersection(bounds, *area)); };
    int skipped = 0;  // depth of clips left out, with everything inside them
    for (const Command& command : commands_) {
        switch (command.kind) {
            case Kind::PUSH: {
                const Clip& clip = clips_[static_cast<size_t>(command.index)];
                if (skipped > 0 || !touches(clip.bounds)) {
                    // Once one clip is skipped, nested pushes only raise the depth, so that each
                    // POP closes the right one. Two nested pushes take it from 0 to 2, and drawing
                    // resumes after the second pop.
                    ++skipped;
                } else {
                    backend.pushClipPolygon(points_.data() + clip.firstPoint, clip.pointCount);
                }
                break;
            }
            case Kind::POP:
                if (skipped > 0) {
                    --skipped;
                } else {
                    backend.popClip();
                }
                break;
            case Kind::DRAW: {
                const Draw& draw = draws_[static_cast<size_t>(command.index)];
                if (skipped == 0 && touches(draw.bounds)) {
                    backend.drawTriangles(draw.texture, vertices_.data() + draw.firstVertex, draw.vertexCount,
                                          indices_.data() + draw.firstIndex, draw.indexCount);
                }
                break;
            }
        }
    }
}

}  // namespace engine
