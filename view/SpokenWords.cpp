/*
 * Builds spoken phrases from language texts. Cards and operations are looked up in small tables of
 * text keys, each with an English fallback, and a card's rank and suit are then put into a pattern
 * by the same filling method that callers use for whole sentences. Values that name no card or
 * operation come out as an empty string, which callers can test for.
 */
#include "view/SpokenWords.h"

#include <iterator>

#include "lang/LanguageManager.h"
#include "logic/GameLogic.h"
#include "net/OPERATE_TYPE.h"

namespace {

struct Words {
    const char* key;
    const char* fallback;
};

// Ranks 1 (ace) to 13 (king).
const Words kRanks[] = {
    {"RankAce", "Ace"},   {"RankTwo", "2"},       {"RankThree", "3"},   {"RankFour", "4"}, {"RankFive", "5"},
    {"RankSix", "6"},     {"RankSeven", "7"},     {"RankEight", "8"},   {"RankNine", "9"}, {"RankTen", "10"},
    {"RankJack", "Jack"}, {"RankQueen", "Queen"}, {"RankKing", "King"},
};

// Suits in the order of the card byte's high four bits.
const Words kSuits[] = {
    {"SuitDiamonds", "diamonds"},
    {"SuitClubs", "clubs"},
    {"SuitHearts", "hearts"},
    {"SuitSpades", "spades"},
};

// Operation types 1 to 6, with the action bar's keys (the bet has its own).
const Words kOperations[] = {
    {"Check", "Check"},  {"Call", "Call"}, {"Raise", "Raise"},
    {"AllIn", "All In"}, {"Fold", "Fold"}, {"Bet", "Bet"},
};

}  // namespace

std::string SpokenWords::say(const char* key, const char* fallback,
                             std::initializer_list<std::string> values) {
    const std::string pattern = LanguageManager::text(key, fallback);
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Just a brace, one digit from 1 to 9 and a closing brace make a place; anything else,
        // such as "{0}" or "{12}", is copied as it stands. Filled-in values are not scanned again,
        // so a name containing "{1}" stays intact.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t place = static_cast<size_t>(pattern[i + 1] - '1');
            if (place < values.size()) out += *(values.begin() + place);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string SpokenWords::card(uint8_t card) {
    const int rank = card & 0x0F;
    const int suit = card >> 4;
    // Rank and suit are checked before they index the tables: 0x31 is rank 1 of suit 3, the ace of
    // spades.
    if (!GameLogic::isCard(card) || rank < 1 || rank > 13 || suit >= static_cast<int>(std::size(kSuits)))
        return "";
    const Words& r = kRanks[rank - 1];
    const Words& s = kSuits[suit];
    return say("CardWords", "{1} of {2}",
               {LanguageManager::text(r.key, r.fallback), LanguageManager::text(s.key, s.fallback)});
}

std::string SpokenWords::cards(const uint8_t* cards, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const std::string one = card(cards[i]);
        if (one.empty()) continue;
        out += (out.empty() ? "" : ", ") + one;
    }
    return out;
}

std::string SpokenWords::operation(uint8_t operation) {
    // The table is indexed by the distance from the check, so its rows must keep the order of the
    // operation values.
    if (operation < OPERATE_CHECK || operation > OPERATE_BET) return "";
    const Words& w = kOperations[operation - OPERATE_CHECK];
    return LanguageManager::text(w.key, w.fallback);
}
