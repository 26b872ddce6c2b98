#pragma once

namespace engine {
class Label;
class Node;
struct Vec2;
}  // namespace engine

/// The "Loading" text with its three dots that a panel shows while it waits for the server's
/// reply. The labels are the panel's children; this only keeps them together.
class LoadingText {
public:
    /// Adds the text of "LoadingTip" (fallback "Loading"), "arial" 26, white, centred at `centre`
    /// of `parent`, then three "." labels, each centred 5 after the right edge of the one before;
    /// all hidden.
    void build(engine::Node* parent, const engine::Vec2& centre);
    /// Shows or hides the text and its dots (nothing before build).
    void setVisible(bool visible);

    /// The text, or null before build.
    engine::Label* getLabel() const { return label_; }
    /// Dot `index` (0-2), or null before build.
    engine::Label* getDot(int index) const { return dots_[index]; }

private:
    engine::Label* label_ = nullptr;
    engine::Label* dots_[3] = {};
};
