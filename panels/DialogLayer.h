#pragma once

#include <string>

#include "app/BaseLayer.h"
#include "panels/DIALOG_TYPE.h"
#include "panels/DialogProtocol.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Scale9Sprite;
}  // namespace engine

/// A modal dialog with a title, a text and one or two buttons; the pressed button goes to a
/// delegate. It swallows every touch while it is shown and lives in the running scene under its
/// `DialogTag` as tag.
class DialogLayer : public BaseLayer {
public:
    /// Makes a dialog and adds it to the running scene at z-order 10; nothing when it cannot be
    /// made or no scene runs. `seconds` below 1 count as 1.
    static void showDialog(DialogProtocol* delegate, DIALOG_TYPE type, DialogTag tag, std::string title,
                           std::string content, bool autoDisappear, float seconds);

    /// Stores the arguments, sets the tag and builds the dialog; false when the base layer fails.
    bool initWith(DialogProtocol* delegate, DIALOG_TYPE type, DialogTag tag, std::string title,
                  std::string content, bool autoDisappear, float seconds);
    /// Builds the dim background, the frame, the texts and the buttons of the type.
    void constructUI();

    /// Button handlers: tell the delegate (when set), then close at once.
    void onOKClick();
    void onCancelClick();
    void onRetryClick();
    /// Removes the dialog from its parent with clean-up.
    void removeDialogLayer();
    /// Shrinks the frame to nothing in 0.15 s, then removes the dialog.
    void removeDialogLayerWithAnim();
    /// The auto-disappear delay ran out: closes with the shrink, without telling the delegate.
    void onAutoDisappear(float elapsed);

    /// Registers the touch listener once the entrance is done.
    void onEnterTransitionDidFinish() override;
    /// Claims every touch so nothing beneath can be touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A claimed touch moving or ending does nothing.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The content as shown: the first backslash-n pair and the character after it become a line
    /// break, later pairs stay as they are.
    static std::string contentText(const std::string& content);

    /// The frame, or null before constructUI.
    engine::Scale9Sprite* getFrame() const { return frame_; }
    /// The delay of the auto-disappearance in seconds (at least 1).
    float getAutoDisappearSeconds() const { return seconds_; }
    /// The title and the content as given.
    const std::string& getTitle() const { return title_; }
    const std::string& getContent() const { return content_; }

protected:
    DialogLayer() = default;
    friend class BaseLayer;

private:
    void report(DIALOG_KEY key);

    engine::LayerColor* background_ = nullptr;
    engine::Scale9Sprite* frame_ = nullptr;
    bool autoDisappear_ = false;
    float seconds_ = 1;
    DIALOG_TYPE type_ = DIALOG_TYPE_OK;
    DialogTag tag_ = DIALOG_TAG_TO_BUY;
    std::string title_;
    std::string content_;
    DialogProtocol* dialogDelegate_ = nullptr;  // not owned; may be absent
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
