#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// Holds the references given up by Ref::autorelease() until the end of the frame.
class AutoreleasePool {
public:
    /// The pool of the main thread.
    static AutoreleasePool& current();

    /// Keeps one reference of `object` until the next drain.
    void add(Ref* object);
    /// Releases every reference held; called once per frame by the director.
    void drain();
    /// Number of references held.
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
