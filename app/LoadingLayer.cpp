/*
 * Fetches a language-dependent set of sprite sheets in the background while one picture fills the
 * layer. The name list is fixed first, and its indices then tie each finished texture to its frame
 * list. Completions are counted, and the one that reaches the list's size hands over to the
 * controller and then the host. After clean-up a flag turns late completions into no-ops.
 */
#include "app/LoadingLayer.h"

#include <memory>

#include "bridge/HostBridge.h"
#include "controller/GameController.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "lang/LanguageManager.h"

std::vector<std::string> LoadingLayer::sheetNamesFor(int32_t languageType) {
    std::vector<std::string> names = {"game", "game_cards", "properties", "emotions", "GameMain"};
    switch (languageType) {
        case 0:
            names.emplace_back("GameMain_en");
            break;
        case 1:
            names.emplace_back("GameMain_th");
            break;
        case 2:
            names.emplace_back("GameMain_cn");
            break;
        // An unknown code leaves the five common sheets, so loading ends after five completions
        // instead of six.
        default:
            break;
    }
    return names;
}

void LoadingLayer::constructUI() {
    asyncLoadImage();
    const engine::Size size = getContentSize();
    engine::Sprite* background = engine::Sprite::create("game_desk_bg_6p.jpg");
    const engine::Size image = background->getContentSize();
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Each axis gets its own scale, so the picture fills the layer even if its proportions change;
    // the test avoids dividing by zero.
    if (image.width > 0 && image.height > 0)
        background->setScale(size.width / image.width, size.height / image.height);
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
}

void LoadingLayer::asyncLoadImage() {
    loadedCount_ = 0;
    // Filled before the first request, because a callback whose index is outside this list returns
    // without counting.
    sheetNames_ = sheetNamesFor(LanguageManager::shareInstance()->languageType());
    // Every pending load holds the layer, so a callback never reaches a deleted one.
    retain();
    // Takes over the single `retain()` above: the deleter releases it once, when the last copy
    // held by a callback or this function goes.
    const std::shared_ptr<LoadingLayer> hold(this, [](LoadingLayer* layer) { layer->release(); });
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    for (size_t i = 0; i < sheetNames_.size(); ++i) {
        cache->addImageAsync(sheetNames_[i] + ".png", [hold, i](engine::Texture2D* texture) {
            hold->plistImageAsyncCallback(texture, i);
        });
    }
}

void LoadingLayer::plistImageAsyncCallback(engine::Texture2D* texture, size_t sheetIndex) {
    // The frame list is the one of the texture delivered, whatever order the loads finish in.
    if (cleanedUp_ || sheetIndex >= sheetNames_.size()) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetNames_[sheetIndex] + ".plist",
                                                                     texture);
    loadedCount_ += 1;
    if (loadedCount_ < getSheetCount()) return;
    // Building the table replaces this layer as the root layer; the load's reference keeps it
    // alive until this callback returns.
    auto* controller = delegateAs<GameController>();
    if (controller) controller->asyncLoadImageResourceCallback();
    HostBridge::tarvinResourceLoadSuccess();
}

void LoadingLayer::cleanup() {
    cleanedUp_ = true;
    BaseLayer::cleanup();
}
