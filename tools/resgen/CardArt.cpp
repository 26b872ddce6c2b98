/*
 * Paints the card faces, the back and the overlays in code, sized from the kWidth and kHeight
 * constants. CardArt::build loops over suits and ranks, calls face for each pair and names the
 * result by its card number, then adds the four remaining pictures. The face layout uses fixed
 * coordinates, so changing the card size means revisiting them.
 */
#include "CardArt.h"

#include "Widgets.h"

#include <cstdio>

namespace {

// Rank must be 1 to 13: it is shifted by one into the array, so 1 gives "A" and 13 gives "K".
const char* rankText(int rank) {
    static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return kRanks[rank - 1];
}

Canvas highlightFrame() {
    // Four extra units on each side leave room for the glow, so the picture must be placed 4 units
    // up and left of the card.
    Canvas c(CardArt::kWidth + 8, CardArt::kHeight + 8);
    // Goes from the widest, faintest ring (alpha 70) to the tightest, strongest one (alpha 210).
    for (int i = 3; i >= 1; --i) {
        c.roundRect(4 - i, 4 - i, CardArt::kWidth + 2 * i, CardArt::kHeight + 2 * i, 8 + i);
        c.stroke(rgb(255, 206, 40, 70 * (4 - i)), 2);
    }
    c.roundRect(3, 3, CardArt::kWidth + 2, CardArt::kHeight + 2, 8);
    c.stroke(rgb(255, 221, 80), 3);
    return c;
}

Canvas mask() {
    Canvas c(CardArt::kWidth, CardArt::kHeight);
    c.roundRect(0, 0, CardArt::kWidth, CardArt::kHeight, 7);
    c.fill(rgb(0, 0, 0, 125));
    return c;
}

// The "shown at showdown" marker: an eye on an orange badge.
Canvas showMarker() {
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    c.circle(14, 14, 13);
    c.fillStroke(rgb(255, 150, 20), rgb(255, 255, 255), 1.5);
    cairo_move_to(cr, 5, 14);
    cairo_curve_to(cr, 9, 7.5, 19, 7.5, 23, 14);
    cairo_curve_to(cr, 19, 20.5, 9, 20.5, 5, 14);
    cairo_close_path(cr);
    c.fill(rgb(255, 255, 255));
    c.circle(14, 14, 3.6);
    c.fill(rgb(120, 60, 0));
    return c;
}

}  // namespace

Canvas CardArt::face(int rank, int suit) {
    Canvas c(kWidth, kHeight);
    const Rgba ink = Widgets::suitColour(suit);
    c.roundRect(0.5, 0.5, kWidth - 1, kHeight - 1, 7);
    c.fillVertical(rgb(255, 255, 255), rgb(236, 238, 242), 0, kHeight);
    c.roundRect(0.5, 0.5, kWidth - 1, kHeight - 1, 7);
    c.stroke(rgb(150, 154, 164), 1);
    // Large index in the upper-left corner: the part that stays visible when cards overlap.
    c.text(rankText(rank), 21, 23, 38, ink, 38);
    Widgets::suit(c, suit, 21, 52, 24, ink);
    if (rank >= 11) {
        // Court cards: a gold crown over the big pip tells them apart at a glance.
        const double x = 40, y = 58;
        Widgets::polygon(
            c, {x, y + 14, x + 4, y, x + 12, y + 8, x + 18, y - 4, x + 24, y + 8, x + 32, y, x + 36, y + 14});
        c.fillStroke(rgb(250, 196, 40), rgb(170, 120, 10), 1.2);
    }
    // Court cards get a smaller, lower pip to make room for the crown, whose base lies at y = 72.
    Widgets::suit(c, suit, 57, rank >= 11 ? 91 : 86, rank >= 11 ? 30 : 42, ink);
    return c;
}

void CardArt::build(Atlas& sheet) {
    char name[32];
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            // The number is printed in decimal: suit 3, rank 13 gives 3 * 16 + 13 = 61,
            // "card_61.png".
            std::snprintf(name, sizeof name, "card_%02d.png", suit * 16 + rank);
            sheet.add(name, face(rank, suit));
        }
    }
    sheet.add("game_card_reverse.png", Widgets::cardBack(kWidth, kHeight));
    sheet.add("game_cardHighlight_frame.png", highlightFrame());
    sheet.add("game_card_mask.png", mask());
    sheet.add("game_showCard_tip.png", showMarker());
}
