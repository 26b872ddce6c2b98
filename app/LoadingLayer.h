#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BaseLayer.h"

namespace engine {
class Texture2D;
}

/// The controller's first root layer: shows the table background while the sprite sheets load
/// asynchronously, registers each sheet's frames as its texture arrives and, when the last one is
/// in, has the controller build the table and tells the host that loading is done.
class LoadingLayer : public BaseLayer {
public:
    /// Starts the loads, then adds the background filling the layer.
    void constructUI();
    /// Asks the texture cache for every sheet's picture, in load order.
    void asyncLoadImage();
    /// The picture of sheet `sheetIndex` arrived: registers that sheet's frame list on it; after
    /// the last sheet, builds the table through the controller and tells the host.
    void plistImageAsyncCallback(engine::Texture2D* texture, size_t sheetIndex);
    /// Leaving with clean-up (replaced, or the table quit): the loads still pending are ignored
    /// when they complete, since the controller may be gone by then.
    void cleanup() override;

    /// Base names of the sheets for a language code, in load order ("GameMain_en", "_th" or "_cn"
    /// last for codes 0, 1 and 2; no language sheet for another code).
    static std::vector<std::string> sheetNamesFor(int32_t languageType);

    /// Number of sheets to load.
    int32_t getSheetCount() const { return static_cast<int32_t>(sheetNames_.size()); }

protected:
    LoadingLayer() = default;
    friend class BaseLayer;

private:
    int32_t loadedCount_ = 0;
    bool cleanedUp_ = false;
    std::vector<std::string> sheetNames_;
};
