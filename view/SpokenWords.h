#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

/// The words a screen reader speaks for what the table shows: cards, amounts and the texts of
/// the language packages with their places filled in.
class SpokenWords {
public:
    /// The text of `key` (or `fallback`) with "{1}" … "{9}" replaced by `values` in order; a
    /// place without a value is left out.
    static std::string say(const char* key, const char* fallback, std::initializer_list<std::string> values);
    /// A card byte in words ("Ace of spades"); "" for no card or a face-down one.
    static std::string card(uint8_t card);
    /// The cards of `cards[0..count)` that are dealt, in words, separated by commas.
    static std::string cards(const uint8_t* cards, int count);
    /// The verb of an operation type (1 check … 6 bet) as the action bar writes it; "" for none.
    static std::string operation(uint8_t operation);
};
