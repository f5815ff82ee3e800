/*
 * Builds the expected transcripts of scripted hangman games. Small helpers return groups of screen
 * lines: text wrapped at 80 columns, a hit, a miss with its distance, a question with the echoed
 * key, and a run of misses ending at the gallows. The groups are chained with operator+. Games
 * lists each case's name, draws, key script and expected lines, and SpokenInTheWonGameOfPraha
 * lists the speech pieces of one won game.
 */
#include "hangman_lines.h"

#include <QString>

namespace kalvera {

// The lines a text fills on the 80-column screen.
Lines Wrapped(const std::string& utf8) {
  // Counts QString units rather than UTF-8 bytes, so an accented Czech letter takes one column;
  // each 80-unit chunk loses its trailing spaces, and an 85-unit text gives lines of 80 and 5.
  Lines lines;
  const QString text = QString::fromStdString(utf8);
  for (qsizetype i = 0; i < text.size(); i += 80) {
    QString line = text.mid(i, 80);
    while (line.endsWith(u' ')) line.chop(1);
    lines.push_back(line.toStdString());
  }
  return lines;
}

// Takes a by value and appends b, so both operands stay usable and calls can be chained.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Lines Rules() {
  return Wrapped(
             "Tvým úkolem je uhodnout jedno z měst v Československu. Každá chyba tě dovede blíž k šibenici. Máš 2 "
             "možnosti: buď budeš hádat bez nápovědy, v tom případě máš k šibenici 10 metrů, nebo s nápovědou a pak "
             "máš k šibenici 6 metrů.") +
         Wrapped(
             "Město budeš hádat po písmenech. Pokud stiskneš mezerník, Kalvera ti řekne, co jsi z něj uhodl a co ještě "
             "ne. Přeji ti příjemnou zábavu: Vilém Kordas.");
}

// A letter that is found, with the prompt it answered.
Lines Hit(const std::string& key, int position) {
  // Prompt, echoed key and the hit sentence: Hit("a", 3) ends with "Písmeno a stojí na pozici 3.".
  return {kLetterPrompt, "> " + key, "Písmeno " + key + " stojí na pozici " + std::to_string(position) + "."};
}

// A miss and the distance it leaves.
Lines Miss(const std::string& key, const std::string& distance_text) {
  return {kLetterPrompt, "> " + key, kMiss, distance_text};
}

// The Czech form follows the number: above 4 gives "metrů" (Metres(9) gives "… 9 metrů."), 3 and 4
// give "metry", 2 is spelled out, and 1 and 0 use fixed texts.
std::string Metres(int d) {
  if (d > 4) return "Jsi vzdálen od šibenice " + std::to_string(d) + " metrů.";
  if (d >= 3) return "Jsi vzdálen od šibenice " + std::to_string(d) + " metry.";
  if (d == 2) return "Jsi vzdálen od šibenice dva metry.";
  if (d == 1) return kOneMetre;
  return kNoMetre;
}

// Misses with the keys given, from start metres down to the gallows and
// beyond; with the chords of the hanging tune when they are noted.
Lines MissesUntilHanged(const std::string& keys, int start, const std::string& town, const Lines& toll,
                        const Lines& tune_rest) {
  Lines lines;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key(1, keys[i]);
    // From start 6 with seven keys, d runs 5 down to 0, and the seventh key gives -1, so that miss
    // has no distance line.
    const int d = start - 1 - static_cast<int>(i);
    if (d >= 0) {
      lines = lines + Miss(key, Metres(d));
    } else {
      lines = lines + Lines{kLetterPrompt, "> " + key, kMiss};
    }
  }
  // After the misses come the toll lines, the wrapped hanging text, the rest of the tune and the
  // town to guess.
  return lines + toll + Wrapped(kHangingText) + tune_rest + Lines{"Město, které jsi měl uhodnout je " + town + "."};
}

Lines Question(const char* question, const std::string& key) { return {question, "> " + key}; }

// Every line ends with a newline, including the last.
std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const std::vector<GameCase>& Games() {
  // Built once on the first call. In each case's key script, "\x1b" is closed off as its own
  // literal, so a following hex-digit letter such as A is not read into the escape.
  static const std::vector<GameCase> games = {
      {"RulesThenPrahaWonWithTheThirdAMissed",
       {1},
       "anaaaprhn",
       Question(kRulesQuestion, "a") + Rules() + Question(kHintQuestion, "n") + Lines{"Město má 5 písmen."} +
           Hit("a", 3) + Hit("a", 5) + Miss("a", Metres(9)) + Hit("p", 1) + Hit("r", 2) + Hit("h", 4) +
           Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "n") +
           Lines{kFarewellAfterWinning, "hotovo"}},
      {"HangedWithTheHintFromSixMetres",
       {2},
       "Aa1234567n",
       Question(kRulesQuestion, "A") + Question(kHintQuestion, "a") +
           Lines{"Město má 4 písmena.", "Poloha jižní morava."} + MissesUntilHanged("1234567", 6, "brno") +
           Question(kReplayQuestion, "n") + Lines{kFarewellAfterHanging, "hotovo"}},
      {"HangedWithoutTheHintFromTenMetres",
       {27},
       "\r\x1b"
       "Aszxcvbnm12\r",
       Question(kRulesQuestion, "Enter") + Question(kHintQuestion, "Esc") + Lines{"Město má 2 písmena."} +
           MissesUntilHanged("Aszxcvbnm12", 10, "aš") + Question(kReplayQuestion, "Enter") +
           Lines{kFarewellAfterHanging, "hotovo"}},
      {"SpaceReportOfBrnoBeforeAndAfterR",
       {2},
       "nn r bnon",
       Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 4 písmena."} +
           Lines{kLetterPrompt, "> space", "mezera", "mezera", "mezera", "mezera"} + Hit("r", 2) +
           Lines{kLetterPrompt, "> space", "mezera", "r", "mezera", "mezera"} + Hit("b", 1) + Hit("n", 3) +
           Hit("o", 4) + Lines{"Uhodl jsi. Je to město brno."} + Question(kReplayQuestion, "n") +
           Lines{kFarewellAfterWinning, "hotovo"}},
      {"ReplayWithTheLengthsOfThreeTownsHangedInTheLast",
       {27, 1, 3},
       "nnašanprahaan12345678901n",
       Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 2 písmena."} + Hit("a", 1) +
           Hit("š", 2) + Lines{"Uhodl jsi. Je to město aš."} + Question(kReplayQuestion, "a") +
           Question(kHintQuestion, "n") + Lines{"Město má 5 písmen."} + Hit("p", 1) + Hit("r", 2) + Hit("a", 3) +
           Hit("h", 4) + Hit("a", 5) + Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "a") +
           Question(kHintQuestion, "n") + Lines{"Město má 10 písmen."} +
           MissesUntilHanged("12345678901", 10, "bratislava") + Question(kReplayQuestion, "n") +
           Lines{kFarewellAfterHanging, "hotovo"}},
      {"HangedThenWonSaysTheWinnersFarewell",
       {2, 1},
       "na1234567anpraahn",
       Question(kRulesQuestion, "n") + Question(kHintQuestion, "a") +
           Lines{"Město má 4 písmena.", "Poloha jižní morava."} + MissesUntilHanged("1234567", 6, "brno") +
           Question(kReplayQuestion, "a") + Question(kHintQuestion, "n") + Lines{"Město má 5 písmen."} + Hit("p", 1) +
           Hit("r", 2) + Hit("a", 3) + Hit("a", 5) + Hit("h", 4) + Lines{"Uhodl jsi. Je to město praha."} +
           Question(kReplayQuestion, "n") + Lines{kFarewellAfterWinning, "hotovo"}},
      {"UpperCaseAndUnaccentedLettersNeverMatch",
       {35},
       "nnKzZkroměřížn",
       Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 8 písmen."} +
           Miss("K", Metres(9)) + Miss("z", Metres(8)) + Miss("Z", Metres(7)) + Hit("k", 1) + Hit("r", 2) +
           Hit("o", 3) + Hit("m", 4) + Hit("ě", 5) + Hit("ř", 6) + Hit("í", 7) + Hit("ž", 8) +
           Lines{"Uhodl jsi. Je to město kroměříž."} + Question(kReplayQuestion, "n") +
           Lines{kFarewellAfterWinning, "hotovo"}},
      {"EnterEscapeDigitsAndArrowsAreMisses",
       {1},
       "nn\r\x1b"
       "9←→prahan",
       Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 5 písmen."} +
           Miss("Enter", Metres(9)) + Miss("Esc", Metres(8)) + Miss("9", Metres(7)) + Miss("Left", Metres(6)) +
           Miss("Right", Metres(5)) + Hit("p", 1) + Hit("r", 2) + Hit("a", 3) + Hit("h", 4) + Hit("a", 5) +
           Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "n") +
           Lines{kFarewellAfterWinning, "hotovo"}},
  };
  // Returns a reference to the one static list; callers must not expect a fresh copy.
  return games;
}

// Pieces of speech for the first game: a hit is spoken in three pieces and the win in two, and the
// echoed "> key" lines are not spoken.
Lines SpokenInTheWonGameOfPraha() {
  return {kRulesQuestion,
          kHintQuestion,
          "Město má 5 písmen.",
          kLetterPrompt,
          "Písmeno ",
          "a",
          " stojí na pozici 3.",
          kLetterPrompt,
          "Písmeno ",
          "a",
          " stojí na pozici 5.",
          kLetterPrompt,
          kMiss,
          Metres(9),
          kLetterPrompt,
          "Písmeno ",
          "p",
          " stojí na pozici 1.",
          kLetterPrompt,
          "Písmeno ",
          "r",
          " stojí na pozici 2.",
          kLetterPrompt,
          "Písmeno ",
          "h",
          " stojí na pozici 4.",
          "Uhodl jsi. Je to město ",
          "praha",
          kReplayQuestion,
          kFarewellAfterWinning,
          "hotovo"};
}

}  // namespace kalvera
