#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

/// One finger on the screen, in world design units.
class Touch : public Ref {
public:
    /// A finger `id` going down at `location`.
    Touch(int id, const Vec2& location)
        : id_(id), start_(location), previous_(location), location_(location) {}

    /// Which finger.
    int getId() const { return id_; }
    /// Where the finger is now.
    const Vec2& getLocation() const { return location_; }
    /// Where it was at the previous event.
    const Vec2& getPreviousLocation() const { return previous_; }
    /// Where it went down.
    const Vec2& getStartLocation() const { return start_; }
    /// Movement since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }
    /// Records a new location.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace engine
