#pragma once

#include <functional>
#include <string>
#include <vector>

#include "view/AccessibleItem.h"

class TableScreen;
class GameLayer;
class OperaterCMDLayer;

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

/// The table as a screen reader sees it: the list of what is on screen (every control a player
/// can touch and what a player reads), made from the scene and the model, and the clicks and
/// slider steps a screen reader performs on its items. While a panel or a dialog is open only
/// its own items are listed, since nothing beneath it can be touched. Once started, and when the
/// host listens for a screen reader, it looks at the scene a few times a second and tells the
/// host when the list changed. Every call is made on the engine's thread.
class AccessibleTable {
public:
    /// Ids of the items that are always the same thing.
    static constexpr int ID_BOARD = 1;
    static constexpr int ID_POT = 2;
    static constexpr int ID_HOLE_CARDS = 3;
    static constexpr int ID_COUNTDOWN = 4;
    static constexpr int ID_NOTICE = 5;
    static constexpr int ID_DIALOG = 6;
    static constexpr int ID_ROOM = 7;
    static constexpr int ID_ACTION_BAR = 100;  ///< + the action bar's item
    static constexpr int ID_RAISE_SLIDER = 120;
    static constexpr int ID_SEAT = 200;     ///< + the seat index
    static constexpr int ID_CARD = 220;     ///< + the order of the card buttons
    static constexpr int ID_PICTURE = 300;  ///< + the row of the named button pictures
    static constexpr int ID_OTHER = 900;    ///< + the order of the buttons without a name

    /// A table for `controller` (not owned), not yet watching.
    explicit AccessibleTable(TableScreen* controller);
    /// Stops watching; no longer the current table.
    ~AccessibleTable();

    /// Makes this the table the host's calls reach, and starts watching the scene when the host
    /// listens for a screen reader.
    void start();
    /// The started table of the process, or null.
    static AccessibleTable* current();

    /// Makes the list anew from the scene and answers it.
    const std::vector<AccessibleItem>& refresh();
    /// The list as last made.
    const std::vector<AccessibleItem>& items() const { return items_; }
    /// Clicks the item `id` of a fresh list, as a double-tap of the screen reader; false when no
    /// such enabled item is on screen.
    bool press(int id);
    /// Moves the slider `id` of a fresh list by `steps` (negative: down); false without one.
    bool step(int id, int steps);
    /// The id of the enabled item of a fresh list whose words are `words`, or begin with them
    /// followed by a blank or a comma; -1 when none.
    int find(const std::string& words);
    /// Presses the enabled item of the started table whose words are `words` (see find), as a
    /// script's press does; false without a table or such an item.
    static bool pressWords(const std::string& words);
    /// One line an item: id, left, top, right, bottom, kind (0 button, 1 slider, 2 text), enabled
    /// (0 or 1), checked (-1, 0 or 1) and the words, separated by tabs.
    static std::string describe(const std::vector<AccessibleItem>& items);
    /// Makes the list and tells the host when it differs from the last one it was told.
    void watch();

private:
    struct Entry {
        AccessibleItem item;
        std::function<void()> click;
        std::function<void(int)> step;
    };

    /// Lists `node`'s box with `words`; the entry, valid until the next one, or null for a
    /// node without words.
    Entry* add(int id, AccessibleItem::Kind kind, const engine::Node* node, const std::string& words,
               bool enabled, std::function<void()> click = nullptr);
    void addTableTexts(GameLayer* table, OperaterCMDLayer* bar);
    void addRaiseSlider(OperaterCMDLayer* bar);
    /// The buttons of `node`'s subtree that are shown, in drawing order.
    void addButtons(engine::Node* node, OperaterCMDLayer* bar);
    void addButton(engine::MenuItem* item, bool menuEnabled, OperaterCMDLayer* bar);
    /// The open panel or dialog on top of the scene, or null.
    engine::Node* openPanel() const;
    const Entry* entry(int id) const;

    TableScreen* controller_;
    std::vector<Entry> entries_;
    std::vector<AccessibleItem> items_;
    std::vector<AccessibleItem> told_;
    int cards_ = 0;
    int others_ = 0;
    bool watching_ = false;
};
