// libFuzzer target: any bytes read as a sprite sheet add frames or nothing, in every frame
// layout the cache knows, and the cache lets go of all of them again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A line for every skipped frame would slow the run to a crawl.
    engine::setLogWriter([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A picture without pixels stands in for the sheet's texture: only the frame file is read.
    static engine::Texture2D* texture = new engine::Texture2D(0, engine::Size(512, 512), "");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const engine::ValueMap sheet = engine::FileUtils::getInstance()->getValueMapFromData(data, size);
    cache->addSpriteFramesWithDictionary(sheet, texture);
    cache->removeSpriteFrames();
    engine::AutoreleasePool::current().drain();
    if (texture->referenceCount() != 1) std::abort();
    return 0;
}
