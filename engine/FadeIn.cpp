/*
 * Builds a FadeTo with its end opacity fixed at 255.
 */
#include "engine/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

}  // namespace engine
