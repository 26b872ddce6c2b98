#include <gtest/gtest.h>

#include "server/HandEvaluator.h"
#include "tests/server/Cards.h"

using srv::HandEvaluator;

namespace {

uint32_t score(const std::string& text) {
    return HandEvaluator::best(cards(text)).score;
}

}  // namespace

TEST(HandEvaluator, NamesTheTypeOfTheBestFive) {
    struct Case {
        const char* cards;
        int type;
        const char* best;
    } cases[] = {
        {"As Kd 9c 7h 4s 3d 2c", 1, "As Kd 9c 7h 4s"}, {"As Ad 9c 7h 4s 3d 2c", 2, "As Ad 9c 7h 4s"},
        {"As Ad 9c 9h 4s 4d 2c", 3, "As Ad 9h 9c 4s"}, {"7s 7d 7c Kh 4s 3d 2c", 4, "7s 7d 7c Kh 4s"},
        {"As 2d 3c 4h 5s Kd Kc", 5, "5s 4h 3c 2d As"}, {"Ts Jd Qc Kh As 2d 2c", 5, "As Kh Qc Jd Ts"},
        {"2h 5h 9h Jh Kh As Ad", 6, "Kh Jh 9h 5h 2h"}, {"9s 9d 9c 4h 4s 4d 2c", 7, "9s 9d 9c 4s 4h"},
        {"Qs Qd Qc Qh 4s 4d Ac", 8, "Qs Qh Qd Qc Ac"}, {"5h 6h 7h 8h 9h Th 2c", 9, "Th 9h 8h 7h 6h"},
        {"Ah 2h 3h 4h 5h 9c 9d", 9, "5h 4h 3h 2h Ah"}, {"Ts Js Qs Ks As 9s 2c", 10, "As Ks Qs Js Ts"},
        {"Ts Js Qs Ks As", 10, "As Ks Qs Js Ts"},
    };
    for (const Case& c : cases) {
        srv::HandRank r = HandEvaluator::best(cards(c.cards));
        EXPECT_EQ(r.type, c.type) << c.cards;
        std::vector<uint8_t> best(r.best.begin(), r.best.end());
        EXPECT_EQ(best, cards(c.best)) << c.cards;
    }
}

TEST(HandEvaluator, OrdersHandsWithinAndAcrossTypes) {
    // Each pair: the first hand beats the second.
    const char* stronger[][2] = {
        {"6s 2d 3c 4h 5s", "As 2d 3c 4h 5d"},  // six-high straight beats the wheel
        {"As Kd Qc Jh Ts", "Ks Qd Jc Th 9s"},  // ace-high straight beats king-high
        {"6h 2h 3h 4h 5h", "Ah 2h 3h 4h 5h"},  // wheel straight flush is the lowest
        {"As Ks Qs Js Ts", "Kh Qh Jh Th 9h"},  // royal beats king-high straight flush
        {"As Ad 4c 3h 2s", "Ks Kd Qc Jh 9s"},  // pair of aces beats pair of kings
        {"Ks Kd 4c 4h 2s", "Ks Kd 3c 3h As"},  // two pair: the lower pair decides
        {"Ks Kd 4c 4h 3s", "Kh Kc 4s 4d 2s"},  // then the kicker
        {"5s 5d 5c 2h 2s", "4s 4d 4c Ah As"},  // full house: the three decides
        {"9s 9d 9c Kh 2s", "9s 9d 9c Qh Js"},  // three of a kind: first kicker
        {"9s 9d 9c Kh 3s", "9s 9d 9c Kh 2s"},  // then the second
        {"2s 2d 2c 2h 4s", "2s 2d 2c 2h 3s"},  // four of a kind: the kicker
        {"Ah Jh 9h 5h 3h", "Ah Jh 9h 5h 2h"},  // flush: all five in order
        {"2s 2d 3c 4h 5s", "As Kd Qc Jh 9s"},  // a pair beats high card
    };
    for (auto& c : stronger) EXPECT_GT(score(c[0]), score(c[1])) << c[0] << " vs " << c[1];
}

TEST(HandEvaluator, EqualHandsTieWhateverTheSuits) {
    EXPECT_EQ(score("As Ks Qs Js Ts"), score("Ah Kh Qh Jh Th"));
    EXPECT_EQ(score("As 2d 3c 4h 5s"), score("Ah 2s 3d 4c 5c"));
    EXPECT_EQ(score("Ts Td 8c 8h 2s 2d 4c"), score("Th Tc 8s 8d 4s 3c 2c"));
}

TEST(HandEvaluator, FewerThanFiveCardsHaveNoRank) {
    EXPECT_EQ(HandEvaluator::best(cards("As Ad")).score, 0u);
    EXPECT_EQ(HandEvaluator::best(cards("As Ad Ac Ah")).type, 0);
}
