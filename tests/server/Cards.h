#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Card bytes from text such as "As Kd 7c": rank A 2-9 T J Q K, suit s h d c (0..3).
inline uint8_t card(const std::string& t) {
    static const std::string ranks = "A23456789TJQK", suits = "shdc";
    return static_cast<uint8_t>(suits.find(t[1]) << 4 | (ranks.find(t[0]) + 1));
}

inline std::vector<uint8_t> cards(const std::string& text) {
    std::istringstream in(text);
    std::vector<uint8_t> out;
    for (std::string t; in >> t;) out.push_back(card(t));
    return out;
}
