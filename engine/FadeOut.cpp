/*
 * Builds a FadeTo with its end opacity fixed at 0.
 */
#include "engine/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

}  // namespace engine
