#pragma once
// The lines a game of hangman shows, for the transcripts of the games played
// at the main window and without a window alike: the texts of the game, the
// pieces a game's transcript is built of, and whole games with their keys.
#include <deque>
#include <string>
#include <vector>

namespace kalvera {

inline constexpr const char* kRulesQuestion = "Chceš znát pravidla hry?";
inline constexpr const char* kHintQuestion = "Přeješ si nápovědu?";
inline constexpr const char* kLetterPrompt = "Napiš písmeno";
inline constexpr const char* kMiss = "Toto písmeno se v hledaném městě nevyskytuje.";
inline constexpr const char* kReplayQuestion = "Chceš hádat znovu?";
inline constexpr const char* kFarewellAfterHanging = "Bojíš se, že bys zase visel, viď?";
inline constexpr const char* kFarewellAfterWinning = "Bojíš se, že by ses dostal na šibenici, že jó?";
inline constexpr const char* kHangingText =
    "A už se houpáš na šibenici. Vítr s tebou pohupuje sem a tam. O tom ty však už dávno nevíš. Seš kaput.";
inline constexpr const char* kOneMetre = "Šibenice se hrozivě tyčí nad tebou. Už jsi od ní vzdálen pouze jeden metr.";
inline constexpr const char* kNoMetre = "Stojíš na šibenici. Ještě máváš na rozloučenou a připravuješ se na smrt.";

using Lines = std::vector<std::string>;

// The lines a text fills on the 80-column screen.
Lines Wrapped(const std::string& utf8);
Lines operator+(Lines a, const Lines& b);
Lines Rules();
// A letter that is found, with the prompt it answered.
Lines Hit(const std::string& key, int position);
// A miss and the distance it leaves.
Lines Miss(const std::string& key, const std::string& distance_text);
std::string Metres(int d);
// Misses with the keys given, from start metres down to the gallows and
// beyond; with the chords of the hanging tune when they are noted.
Lines MissesUntilHanged(const std::string& keys, int start, const std::string& town, const Lines& toll = {},
                        const Lines& tune_rest = {});
Lines Question(const char* question, const std::string& key);
// What the player hears in the game of "praha" typed as "nnaaaprhn": every
// PRINT spoken whole, the pieces of a line one by one, no lone ".".
Lines SpokenInTheWonGameOfPraha();
// Lines joined for a readable failure message.
std::string Joined(const Lines& lines);

struct GameCase {
  const char* name;
  std::deque<double> draws;
  const char* keys;  // typed one by one; "\r" is Enter, "\x1b" Escape
  Lines transcript;
};

// Whole games: their draws, the keys typed and the transcript they give.
const std::vector<GameCase>& Games();

// The tunes as the transcript notes their chords: four tones, the duration
// and the wave set of each SOUND.
inline const Lines kWinningTune = {
    "♪ SOUND 263 328 391 524 Hz 250 ms set 3", "♪ SOUND 263 328 391 660 Hz 500 ms set 3",
    "♪ SOUND 263 328 391 524 Hz 250 ms set 3", "♪ SOUND 247 292 391 495 Hz 500 ms set 3",
    "♪ SOUND 247 292 391 587 Hz 500 ms set 3", "♪ SOUND 263 328 391 524 Hz 1000 ms set 3",
};
inline const Lines kHangingToll = {"♪ SOUND 400 450 600 720 Hz 1000 ms set 3"};
inline const Lines kHangingTuneRest = {
    "♪ SOUND 220 263 328 440 Hz 1000 ms set 3",
    "♪ SOUND 220 292 348 440 Hz 750 ms set 3",
    "♪ SOUND 220 292 348 440 Hz 250 ms set 3",
    "♪ SOUND 220 263 328 440 Hz 1000 ms set 3",
};

}  // namespace kalvera
