#pragma once

#include "Atlas.h"

/// The languages the captioned pictures are drawn in; the values index the caption table.
enum class Language { English = 0, Thai = 1, Chinese = 2 };

/// The language sheets "GameMain_en", "GameMain_th" and "GameMain_cn": every picture that carries
/// words (captioned buttons, the seat action tips, the win banner). The three sheets hold the same
/// frame names; only one of them is loaded, by the host's language.
class CaptionArt {
public:
    /// Adds every captioned frame, drawn in `language`, to `sheet`.
    static void build(Atlas& sheet, Language language);
};
