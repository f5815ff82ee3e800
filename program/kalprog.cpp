/*
 * Plays the hangman game as a state machine: RunProgram loops over Line values, and each case runs
 * one stretch of the BASIC program and names the next. GOSUB pushes a return code on ReturnStack,
 * and RETURN pops it into ReturnCode and maps it to a Line, so the rules text and the three town
 * lists return where BASIC did. Every question waits in Ask until INKEY yields a key. One
 * Variables value holds the game's state and is reset for each new game. The draw from RND picks a
 * town from list 1, 2 or 3 in turn.
 */
#include "program/kalprog.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "platform/message_pump.h"
#include "program/town_lists.h"
#include "runtime/primitives.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"

namespace kalvera {

// An RND(1) value in [0, 1) gives 1 to 100: 0.4237 becomes trunc(42.37) + 1 = 43, and 0.999 gives
// 100.
double DrawFromRnd(double rnd) { return std::trunc(rnd * 100) + 1; }
double DrawTownByRnd() { return DrawFromRnd(RND(1)); }

namespace {

// The places a RETURN goes on from, named by the BASIC line they stood for.
constexpr std::int32_t kAfterRules = 5;
constexpr std::int32_t kAfterList1 = 100010;
constexpr std::int32_t kAfterList2 = 100011;
constexpr std::int32_t kAfterList3 = 15;

// The numbered continuations of the program.
enum class Line {
  kRulesQuestion,
  kNewGame,       // 5
  kTestList2,     // 100010
  kTestList3,     // 100011
  kHintQuestion,  // 15
  kLetterPrompt,
  kWon,
  kHanged,
  kReplayQuestion,
  kEnd,
};

// Any code not listed maps to kEnd, so an unmatched RETURN ends the program.
Line LineOfReturnCode(std::int32_t code) {
  switch (code) {
    case kAfterRules:
      return Line::kNewGame;
    case kAfterList1:
      return Line::kTestList2;
    case kAfterList2:
      return Line::kTestList3;
    case kAfterList3:
      return Line::kHintQuestion;
    default:
      return Line::kEnd;
  }
}

void GOSUB(std::int32_t return_code) { StackPush(return_code, ReturnStack); }

// Also leaves the popped code in the global ReturnCode.
Line RETURN() {
  ReturnCode = StackPop(ReturnStack);
  return LineOfReturnCode(ReturnCode);
}

// The game's texts are Czech, written here in UTF-8.
std::string Cz(const char* utf8) { return Utf8ToCp1250(utf8); }

// A whole number in decimal digits.
std::string Str(double n) { return std::to_string(static_cast<long long>(std::trunc(n))); }

// The question idiom: PRINT the question, then INKEY until a key comes. A key
// already waiting is the answer. Between polls the wait sleeps until the next
// event, so waiting for the player costs nothing.
std::string Ask(const std::string& question) {
  PRINT(question, 0);
  std::string answer;
  WaitWhile([&answer] {
    answer = INKEY();
    return answer.empty();
  });
  return answer;
}

// Only a lower-case "a" is yes; any other key, "A" included, counts as no.
bool IsYes(const std::string& answer) { return answer == "a"; }

struct Chord {
  std::array<double, 4> tones_hz;
  double duration_ms;
};
constexpr double kTuneWaveSet = 3;

void Play(const std::vector<Chord>& chords) {
  for (const Chord& chord : chords)
    SOUND(std::vector<double>(chord.tones_hz.begin(), chord.tones_hz.end()), chord.duration_ms, kTuneWaveSet);
}

const std::vector<Chord> kWinningTune = {
    {{263, 328, 391, 524}, 250}, {{263, 328, 391, 660}, 500}, {{263, 328, 391, 524}, 250},
    {{247, 292, 391, 495}, 500}, {{247, 292, 391, 587}, 500}, {{263, 328, 391, 524}, 1000},
};
const std::vector<Chord> kHangingToll = {{{400, 450, 600, 720}, 1000}};
const std::vector<Chord> kHangingTuneRest = {
    {{220, 263, 328, 440}, 1000},
    {{220, 292, 348, 440}, 750},
    {{220, 292, 348, 440}, 250},
    {{220, 263, 328, 440}, 1000},
};

// The program's variables; every number is a double, as in BASIC.
struct Variables {
  std::string Town;
  std::string Region;
  double Draw = 0;
  std::string Answer;
  double HintFlag = 0;
  double Distance = 0;
  double TownLength = 0;
  double FoundCount = 0;
  double Pos = 0;
  std::string Letter;
  std::array<std::string, 11> Revealed{};  // by position 1..10; 0 unused
  double Hanged = 0;
};

// Truncates a 1-based position held as a double into an index of Revealed.
std::size_t At(double pos) { return static_cast<std::size_t>(pos); }

}  // namespace

void RunProgram() {
  Variables v;
  // Resets every variable, Hanged included, so each new game starts with no letters found and no
  // distance.
  const auto ClearVariables = [&v] { v = Variables{}; };

  // ON n GOSUB over a town list: entry n sets the town and RETURNs; without an
  // entry for n the program goes straight on where the return code points.
  const auto ChooseFromList = [&v](int list_number, std::int32_t return_code) {
    const std::span<const TownEntry> list = TownList(list_number);
    const double n = std::trunc(v.Draw);
    // Trace for draw 60: list 1 has 50 entries, so there is no GOSUB and kTestList2 follows. There
    // the draw becomes 10, list 2's tenth town is chosen, and RETURN leads on to kTestList3.
    if (n < 1 || n > static_cast<double>(list.size())) return LineOfReturnCode(return_code);
    // The push here and the pop in RETURN pair up, leaving ReturnStack as it was.
    GOSUB(return_code);
    const TownEntry& entry = list[static_cast<std::size_t>(n) - 1];
    v.Town = Cz(entry.town);
    v.Region = Cz(entry.region);
    return RETURN();
  };

  // The stack must be ready before the first GOSUB, which is in the rules case.
  StackInit(ReturnStack);
  RND(-1);  // seed from the clock
  ClearVariables();

  Line line = Line::kRulesQuestion;
  while (line != Line::kEnd) {
    switch (line) {
      case Line::kRulesQuestion:
        v.Answer = Ask(Cz("Chceš znát pravidla hry?"));
        if (!IsYes(v.Answer)) {
          line = Line::kNewGame;
          break;
        }
        // Both branches reach kNewGame; this one gets there through the pushed code and RETURN.
        GOSUB(kAfterRules);
        PRINT(Cz("Tvým úkolem je uhodnout jedno z měst v Československu. Každá chyba tě dovede blíž k šibenici. "
                 "Máš 2 možnosti: buď budeš hádat bez nápovědy, v tom případě máš k šibenici 10 metrů, nebo s "
                 "nápovědou a pak máš k šibenici 6 metrů."),
              0);
        PRINT(Cz("Město budeš hádat po písmenech. Pokud stiskneš mezerník, Kalvera ti řekne, co jsi z něj uhodl a co "
                 "ještě ne. Přeji ti příjemnou zábavu: Vilém Kordas."),
              0);
        line = RETURN();
        break;

      case Line::kNewGame:  // 5
        ClearVariables();
        v.Draw = DrawTownByRnd();
        line = ChooseFromList(1, kAfterList1);
        break;

      case Line::kTestList2:  // 100010
        // A draw of 1 to 50 was already placed by list 1 and goes on to the hint question.
        if (v.Draw > 50) {
          v.Draw = v.Draw - 50;
          line = ChooseFromList(2, kAfterList2);
        } else {
          line = Line::kHintQuestion;
        }
        break;

      case Line::kTestList3:  // 100011
        // After list 2 the draw is at most 30 whenever a town was found there. Only original draws
        // of 81 to 100 leave more than 30: for example, 95 becomes 45 and then 15, which gives
        // list 3's fifteenth town.
        if (v.Draw > 30) {
          v.Draw = v.Draw - 30;
          line = ChooseFromList(3, kAfterList3);
        } else {
          line = Line::kHintQuestion;
        }
        break;

      case Line::kHintQuestion: {  // 15
        v.Answer = Ask(Cz("Přeješ si nápovědu?"));
        if (IsYes(v.Answer)) {
          v.HintFlag = 1;
        } else {
          v.Distance = 10;
          v.HintFlag = 0;
        }
        // Town is in Windows-1250, one byte per letter, so its size is the letter count. The three
        // messages choose the Czech plural for 1, for 2 to 4, and for 5 or more.
        v.TownLength = static_cast<double>(v.Town.size());
        const double n = v.TownLength;
        if (n == 1) {
          PRINT(Cz("Město má jedno písmeno."), 0);
        } else if (n >= 2 && n <= 4) {
          PRINT(Cz("Město má ") + Str(n) + Cz(" písmena."), 0);
        } else {
          PRINT(Cz("Město má ") + Str(n) + Cz(" písmen."), 0);
        }
        // With a hint the player starts 6 metres from the gallows and is told the region; without
        // a hint the start is 10.
        if (v.HintFlag == 1) {
          v.Distance = 6;
          v.HintFlag = 0;
          PRINT(Cz("Poloha ") + v.Region + ".", 0);
        }
        line = Line::kLetterPrompt;
        break;
      }

      case Line::kLetterPrompt: {
        const double length = static_cast<double>(v.Town.size());
        // This is checked before each question, so the last letter found leads to the win without
        // another prompt.
        if (length == v.FoundCount) {
          line = Line::kWon;
          break;
        }
        v.Answer = Ask(Cz("Napiš písmeno"));
        // A space asks for the report and costs no distance.
        if (v.Answer == " ") {
          // The space report: every position on a line of its own, found or not.
          for (v.Pos = 1; v.Pos <= length; v.Pos = v.Pos + 1) {
            if (v.Revealed[At(v.Pos)].empty()) v.Revealed[At(v.Pos)] = Cz("mezera");
            PRINT(v.Revealed[At(v.Pos)], 0);
          }
          // The placeholders are wiped so that blank positions stay unrevealed for the guessing
          // loop.
          for (v.Pos = 1; v.Pos <= length; v.Pos = v.Pos + 1)
            if (v.Revealed[At(v.Pos)] == Cz("mezera")) v.Revealed[At(v.Pos)].clear();
          break;
        }
        bool hit = false;
        // Each guess finds only the first unrevealed position holding the letter. In "praha" the
        // first "a" reveals position 3 and a second "a" reveals position 5. A letter with no
        // hidden copy left counts as a miss.
        for (v.Pos = 1; v.Pos <= length && !hit; v.Pos = v.Pos + 1) {
          v.Letter = MID(v.Town, v.Pos, 1);
          if (v.Answer == v.Letter && v.Revealed[At(v.Pos)].empty()) {
            v.Revealed[At(v.Pos)] = v.Letter;
            PRINT(Cz("Písmeno "), 1);
            PRINT(v.Answer, 1);
            PRINT(Cz(" stojí na pozici ") + Str(v.Pos) + ".", 0);
            v.FoundCount = v.FoundCount + 1;
            hit = true;
          }
        }
        if (hit) break;

        // Each miss costs one metre. Starting from 6, the seventh miss reaches -1 and hangs the
        // player; starting from 10, the eleventh does.
        v.Distance = v.Distance - 1;
        PRINT(Cz("Toto písmeno se v hledaném městě nevyskytuje."), 0);
        const double d = v.Distance;
        if (d > 4) {
          PRINT(Cz("Jsi vzdálen od šibenice ") + Str(d) + Cz(" metrů."), 0);
        } else if (d == 3 || d == 4) {
          PRINT(Cz("Jsi vzdálen od šibenice ") + Str(d) + Cz(" metry."), 0);
        } else if (d == 2) {
          PRINT(Cz("Jsi vzdálen od šibenice dva metry."), 0);
        } else if (d == 1) {
          PRINT(Cz("Šibenice se hrozivě tyčí nad tebou. Už jsi od ní vzdálen pouze jeden metr."), 0);
        } else if (d == 0) {
          PRINT(Cz("Stojíš na šibenici. Ještě máváš na rozloučenou a připravuješ se na smrt."), 0);
        } else {
          // Every other branch leaves line at kLetterPrompt, so the loop asks for the next letter.
          line = Line::kHanged;
        }
        break;
      }

      case Line::kWon:
        Play(kWinningTune);
        PRINT(Cz("Uhodl jsi. Je to město "), 1);
        PRINT(v.Town, 1);
        PRINT(".", 0);
        line = Line::kReplayQuestion;
        break;

      case Line::kHanged:
        // Hanged chooses the farewell line if the player declines another game.
        v.Hanged = 1;
        Play(kHangingToll);
        PRINT(Cz("A už se houpáš na šibenici. Vítr s tebou pohupuje sem a tam. O tom ty však už dávno nevíš. "
                 "Seš kaput."),
              0);
        Play(kHangingTuneRest);
        PRINT(Cz("Město, které jsi měl uhodnout je "), 1);
        PRINT(v.Town, 1);
        PRINT(".", 0);
        line = Line::kReplayQuestion;
        break;

      case Line::kReplayQuestion:
        v.Answer = Ask(Cz("Chceš hádat znovu?"));
        if (IsYes(v.Answer)) {
          line = Line::kNewGame;
          break;
        }
        if (v.Hanged == 1) {
          v.Hanged = 0;
          PRINT(Cz("Bojíš se, že bys zase visel, viď?"), 0);
        } else {
          PRINT(Cz("Bojíš se, že by ses dostal na šibenici, že jó?"), 0);
        }
        line = Line::kEnd;
        break;

      case Line::kEnd:
        break;
    }
  }
}

}  // namespace kalvera
