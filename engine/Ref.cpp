/*
 * Counts an object's references and deletes it inside the release() that gives back the last one.
 */
#include "engine/Ref.h"

#include <cassert>

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
