#pragma once

#include <string>

/// Shortens a text to a width for one line of "arial": names on the seats and in the panels.
class TextFit {
public:
    /// `text` without its broken UTF-8 sequences, cut so that it is at most `maxWidth` design
    /// units wide in "arial" `fontSize`, with "…" after a cut. The cut falls between characters
    /// and never between a letter and the marks written over or under it (Thai vowels and tones).
    static std::string cut(const std::string& text, float fontSize, float maxWidth);
};
