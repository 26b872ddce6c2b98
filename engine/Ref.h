#pragma once

namespace engine {

/// Base of every reference-counted engine object. A new object holds one reference, owned by
/// whoever created it; autorelease() hands that reference to the pool drained once per frame.
class Ref {
public:
    /// A new object holds one reference.
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Takes one more reference.
    void retain();
    /// Gives one reference back; the object is deleted when none is left.
    void release();
    /// Gives the creator's reference to the current autorelease pool; returns this.
    Ref* autorelease();
    /// Number of references held.
    unsigned referenceCount() const { return refs_; }

private:
    unsigned refs_ = 1;
};

/// Retains `next` before releasing what `slot` held, so assigning an object to itself is safe.
template <typename T>
void assignRetained(T*& slot, T* next) {
    if (next) next->retain();
    if (slot) slot->release();
    slot = next;
}

/// Hands a new object's first reference to the autorelease pool and answers the object, so that
/// a create() reads `return autoreleased(new Foo(...));`.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
