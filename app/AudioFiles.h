/*
 * Names the table's sound files by path in one place, each constant being `inline` so that every
 * source file including the header shares one definition, and gathers the ones to load ahead in a
 * single array.
 */
#pragma once

// The table's sound effects.
namespace AudioFiles {

inline constexpr const char* POKER_CLICK = "audio/audio_pokerClick.mp3";
inline constexpr const char* CHIPS_TO_TABLE = "audio/audio_chipsToTable.wav";
inline constexpr const char* CHIPS_TO_POT = "audio/audio_chipsToPot.wav";
inline constexpr const char* ALL_IN_WIN = "audio/audio_allinWin.wav";
inline constexpr const char* NORMAL_WIN = "audio/audio_normalWin.wav";
inline constexpr const char* CHECK = "audio/audio_check.wav";
inline constexpr const char* FOLD = "audio/audio_fold.wav";
inline constexpr const char* YOUR_TURN = "audio/audio_yourTurn.wav";
inline constexpr const char* TIMEOUT = "audio/audio_timeout.wav";
// The only path here that `PRELOADED` leaves out; a sound added above joins that array only when
// listed there too.
inline constexpr const char* DISTRIBUTE_CARD = "audio/audio_distributeCard.wav";

/// Preloaded when the table is built.
inline constexpr const char* PRELOADED[] = {POKER_CLICK, CHIPS_TO_TABLE, CHIPS_TO_POT, ALL_IN_WIN, NORMAL_WIN,
                                            CHECK,       FOLD,           YOUR_TURN,    TIMEOUT};

}  // namespace AudioFiles
