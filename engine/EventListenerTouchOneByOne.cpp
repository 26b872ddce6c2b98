/*
 * Creates touch listeners on the heap and hands them to autoreleased.
 */
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

}  // namespace engine
