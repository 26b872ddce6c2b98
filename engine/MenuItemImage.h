#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {

/// A button showing one of three pictures: normal, pressed (while selected) and disabled. A
/// missing pressed or disabled picture falls back to the normal one. The item takes the normal
/// picture's size; the pictures sit at its lower-left corner, so a larger content size widens
/// the touch box up and to the right while the picture keeps its own size.
class MenuItemImage : public MenuItem {
public:
    /// A button of cached sprite frames; an empty name means no such picture. Autoreleased.
    static MenuItemImage* create(const std::string& normalFrame, const std::string& pressedFrame,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalFrame, const std::string& pressedFrame,
                                 const std::string& disabledFrame, const Callback& callback);
    /// A button of picture nodes (retained as children; any may be nullptr). Autoreleased.
    static MenuItemImage* createWithNodes(Node* normal, Node* pressed, Node* disabled,
                                          const Callback& callback);

    /// Sets up the button; any picture may be nullptr.
    bool initWithNodes(Node* normal, Node* pressed, Node* disabled, const Callback& callback);

    /// Replaces the normal picture; the item takes its size.
    void setNormalImage(Node* image);
    /// Replaces the pressed picture.
    void setSelectedImage(Node* image);
    /// Replaces the disabled picture.
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return pressed_; }
    Node* getDisabledImage() const { return disabled_; }
    /// The picture being shown now (nullptr when there is none).
    Node* getShownImage() const;
    /// The cached frame the normal picture was made of; "" for a button made of nodes.
    const std::string& getNormalFrameName() const { return normalFrame_; }

    /// Each state change shows the matching picture.
    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    /// Removing a picture child forgets it as that picture.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    MenuItemImage() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateShownImage();

    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
    std::string normalFrame_;
};

}  // namespace engine
