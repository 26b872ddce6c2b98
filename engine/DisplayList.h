#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Backend.h"
#include "engine/Rect.h"
#include "engine/Vertex.h"

namespace engine {

/// The draws and clips of one frame in drawing order, kept so that the next frame can tell which
/// part of the screen changed and draw only there.
///
/// Each draw has a fingerprint (its texture, vertices, indices and the clips in force) and the
/// rectangle it covers (its vertices' box, cut to its clips' boxes). Pixels outside every draw that
/// one frame has and the other lacks are painted by the same draws in the same order in both, so
/// they come out the same.
class DisplayList {
public:
    /// Forgets every draw, keeping the memory for the next frame.
    void clear();
    /// Adds indexed triangles (see Backend::drawTriangles), positions in design units.
    void addTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                      int indexCount);
    /// Adds a clip polygon in design units, in force until the matching popClip.
    void pushClip(const Vec2* points, int count);
    /// Lifts the innermost clip.
    void popClip();

    /// The box, in design units, of every draw this list and `previous` do not share in the same
    /// order; empty (zero size) when the two would paint the same pixels.
    Rect damageSince(const DisplayList& previous) const;
    /// Sends to `backend` the draws that touch `area`, with the clips around them; every draw when
    /// `area` is nullptr.
    void replay(Backend& backend, const Rect* area) const;
    /// Draws recorded.
    int getDrawCount() const { return static_cast<int>(draws_.size()); }

private:
    enum class Kind : uint8_t { DRAW, PUSH, POP };
    struct Command {
        Kind kind;
        int index;  // DRAW: into draws_; PUSH: into clips_
    };
    struct Draw {
        TextureId texture;
        int firstVertex, vertexCount, firstIndex, indexCount;
        Rect bounds;
        uint64_t fingerprint;
    };
    struct Clip {
        int firstPoint, pointCount;
        Rect bounds;           // cut to the clips around it
        uint64_t fingerprint;  // its points and the clips around it
    };

    std::vector<Command> commands_;
    std::vector<Draw> draws_;
    std::vector<Clip> clips_;
    std::vector<int> openClips_;  // indices into clips_ of the clips in force while recording
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vec2> points_;
    // Scratch of damageSince: the previous list's draws as (fingerprint, index), sorted, and which
    // of them this list shares.
    mutable std::vector<std::pair<uint64_t, int>> previousDraws_;
    mutable std::vector<bool> matched_;
};

}  // namespace engine
