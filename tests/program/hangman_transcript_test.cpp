// Whole games played at the main window with real key events; the screen's
// lines and the keys typed between them are compared with what the game must show.
#include <QAction>
#include <algorithm>
#include <stdexcept>

#include "base/display_look.h"
#include "base/main_menu.h"
#include "hangman_fixture.h"
#include "host/screen_lines.h"
#include "platform/cp1250.h"
#include "program/kalprog.h"
#include "shell/print_memo.h"
#include "support/recorded_sounds.h"

namespace kalvera {
namespace {

const char* const kRulesQuestion = "Chceš znát pravidla hry?";
const char* const kHintQuestion = "Přeješ si nápovědu?";
const char* const kLetterPrompt = "Napiš písmeno";
const char* const kMiss = "Toto písmeno se v hledaném městě nevyskytuje.";
const char* const kReplayQuestion = "Chceš hádat znovu?";
const char* const kFarewellAfterHanging = "Bojíš se, že bys zase visel, viď?";
const char* const kFarewellAfterWinning = "Bojíš se, že by ses dostal na šibenici, že jó?";
const char* const kHangingText =
    "A už se houpáš na šibenici. Vítr s tebou pohupuje sem a tam. O tom ty však už dávno nevíš. Seš kaput.";
const char* const kOneMetre = "Šibenice se hrozivě tyčí nad tebou. Už jsi od ní vzdálen pouze jeden metr.";
const char* const kNoMetre = "Stojíš na šibenici. Ještě máváš na rozloučenou a připravuješ se na smrt.";

using Lines = std::vector<std::string>;

// The lines a text fills on the 80-column screen.
Lines Wrapped(const std::string& utf8) {
  Lines lines;
  const QString text = QString::fromStdString(utf8);
  for (qsizetype i = 0; i < text.size(); i += 80) {
    QString line = text.mid(i, 80);
    while (line.endsWith(u' ')) line.chop(1);
    lines.push_back(line.toStdString());
  }
  return lines;
}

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
  return {kLetterPrompt, "> " + key, "Písmeno " + key + " stojí na pozici " + std::to_string(position) + "."};
}

// A miss and the distance it leaves.
Lines Miss(const std::string& key, const std::string& distance_text) {
  return {kLetterPrompt, "> " + key, kMiss, distance_text};
}

std::string Metres(int d) {
  if (d > 4) return "Jsi vzdálen od šibenice " + std::to_string(d) + " metrů.";
  if (d >= 3) return "Jsi vzdálen od šibenice " + std::to_string(d) + " metry.";
  if (d == 2) return "Jsi vzdálen od šibenice dva metry.";
  if (d == 1) return kOneMetre;
  return kNoMetre;
}

// Misses with the keys given, from start metres down to the gallows and
// beyond; with the chords of the hanging tune when they are noted.
Lines MissesUntilHanged(const std::string& keys, int start, const std::string& town, const Lines& toll = {},
                        const Lines& tune_rest = {}) {
  Lines lines;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key(1, keys[i]);
    const int d = start - 1 - static_cast<int>(i);
    if (d >= 0) {
      lines = lines + Miss(key, Metres(d));
    } else {
      lines = lines + Lines{kLetterPrompt, "> " + key, kMiss};
    }
  }
  return lines + toll + Wrapped(kHangingText) + tune_rest + Lines{"Město, které jsi měl uhodnout je " + town + "."};
}

Lines Question(const char* question, const std::string& key) { return {question, "> " + key}; }

struct GameCase {
  const char* name;
  std::deque<double> draws;
  const char* keys;  // typed one by one; "\r" is Enter, "\x1b" Escape
  Lines transcript;
};

class HangmanTranscript : public HangmanGame, public testing::WithParamInterface<GameCase> {};

TEST_P(HangmanTranscript, ScreenShowsTheGame) {
  const GameCase& c = GetParam();
  keys_.Type(c.keys);
  const Lines transcript = Play(c.draws);
  EXPECT_EQ(transcript, c.transcript) << Joined(transcript);
}

const GameCase kGames[] = {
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
         Lines{kLetterPrompt, "> space", "mezera", "r", "mezera", "mezera"} + Hit("b", 1) + Hit("n", 3) + Hit("o", 4) +
         Lines{"Uhodl jsi. Je to město brno."} + Question(kReplayQuestion, "n") +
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
     Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 8 písmen."} + Miss("K", Metres(9)) +
         Miss("z", Metres(8)) + Miss("Z", Metres(7)) + Hit("k", 1) + Hit("r", 2) + Hit("o", 3) + Hit("m", 4) +
         Hit("ě", 5) + Hit("ř", 6) + Hit("í", 7) + Hit("ž", 8) + Lines{"Uhodl jsi. Je to město kroměříž."} +
         Question(kReplayQuestion, "n") + Lines{kFarewellAfterWinning, "hotovo"}},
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

INSTANTIATE_TEST_SUITE_P(Games, HangmanTranscript, testing::ValuesIn(kGames),
                         [](const testing::TestParamInfo<GameCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The memo's rows are the last lines of the transcript, each written one
// padded to the full 80 columns.
TEST_F(HangmanGame, TheLastScreenShowsTheEndOfTheRunOnFullRows) {
  keys_.Type("anaaaprhn");
  const std::vector<std::string> transcript = Play({1});
  std::vector<std::string> shown;
  for (const std::string& line : transcript)
    if (line.rfind("> ", 0) != 0) shown.push_back(line);
  ASSERT_GE(shown.size(), 23u);
  const std::size_t first = shown.size() - 23;  // the 24th row is the empty one below "hotovo"
  for (int row = 0; row < 23; ++row) {
    const QString text = QString::fromStdString(Cp1250ToUtf8(form_.printmemo->Line(row)));
    EXPECT_EQ(text.size(), kScreenColumns) << row;
    EXPECT_EQ(text.trimmed().toStdString(), shown[first + static_cast<std::size_t>(row)]) << row;
  }
  EXPECT_EQ(form_.printmemo->Line(23), "");
}

// What the player hears: every PRINT spoken whole, the pieces of a line one
// by one, a lone "." only as a pause.
TEST_F(HangmanGame, ThePlayerHearsWhatTheScreenShows) {
  keys_.Type("nnaaaprhn");
  Play({1});
  const Lines spoken = {kRulesQuestion,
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
  EXPECT_EQ(speech_.Spoken(), spoken) << Joined(speech_.Spoken());
  EXPECT_EQ(slept_ms_, 300) << "the pause of the lone \".\"";
}

// A key typed while the game still speaks cuts the speech short and waits in
// the latch: it answers the next question without being asked for.
TEST_F(HangmanGame, AKeyTypedDuringSpeechCutsItAndAnswersTheNextQuestion) {
  RecordingSpeechEngines& engines = speech_.Engines();
  engines.chosen_voice_end = RecordedSpeechEnd::kUntilStopped;
  const auto speech_ends = [&engines] { engines.FinishSpeech(); };
  keys_.Then(speech_ends);  // the rules question is said
  keys_.Type("a");
  int stops_before = 0;
  keys_.Then([&] { stops_before = speech_.Stops(); });  // the first rules text is being said
  keys_.Press(Qt::Key_N, "n", Qt::NoModifier, QStringLiteral("n"));
  keys_.Release(Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));  // while the second one is said
  keys_.Then(speech_ends);                                        // the second rules text
  keys_.Then(speech_ends);                                        // the hint question: answered by the "n" at once
  keys_.Then([&engines] {
    engines.chosen_voice_end = RecordedSpeechEnd::kAtOnce;
    engines.FinishSpeech();
  });
  keys_.Type("prahan");
  const Lines transcript = Play({1});
  const Lines rules = Rules();
  const Lines expected = Question(kRulesQuestion, "a") + Lines(rules.begin(), rules.begin() + 3) + Lines{"> n"} +
                         Lines(rules.begin() + 3, rules.end()) + Lines{kHintQuestion, "Město má 5 písmen."} +
                         Hit("p", 1) + Hit("r", 2) + Hit("a", 3) + Hit("h", 4) + Hit("a", 5) +
                         Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "n") +
                         Lines{kFarewellAfterWinning, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
  EXPECT_EQ(speech_.Stops(), stops_before + 1) << "the key did not cut the first rules text";
}

// The tunes as the transcript notes their chords: four tones, the duration
// and the wave set of each SOUND.
const Lines kWinningTune = {
    "♪ SOUND 263 328 391 524 Hz 250 ms set 3", "♪ SOUND 263 328 391 660 Hz 500 ms set 3",
    "♪ SOUND 263 328 391 524 Hz 250 ms set 3", "♪ SOUND 247 292 391 495 Hz 500 ms set 3",
    "♪ SOUND 247 292 391 587 Hz 500 ms set 3", "♪ SOUND 263 328 391 524 Hz 1000 ms set 3",
};
const Lines kHangingToll = {"♪ SOUND 400 450 600 720 Hz 1000 ms set 3"};
const Lines kHangingTuneRest = {
    "♪ SOUND 220 263 328 440 Hz 1000 ms set 3",
    "♪ SOUND 220 292 348 440 Hz 750 ms set 3",
    "♪ SOUND 220 292 348 440 Hz 250 ms set 3",
    "♪ SOUND 220 263 328 440 Hz 1000 ms set 3",
};

class HangmanTunes : public HangmanGame {
 protected:
  HangmanTunes() {
    // The window opened the sound device; the chords go to the recorder instead.
    InstallSoundLayer(&test::RecordedSounds());
    chords_.on_chord = [this](const std::string& chord) { history_.Note("♪ " + chord); };
  }
  test::RecordedChords chords_;
};

TEST_F(HangmanTunes, TheWinningTuneComesBeforeTheWinningText) {
  keys_.Type("nnprahan");
  const Lines transcript = Play({1});
  const Lines expected = Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 5 písmen."} +
                         Hit("p", 1) + Hit("r", 2) + Hit("a", 3) + Hit("h", 4) + Hit("a", 5) + kWinningTune +
                         Lines{"Uhodl jsi. Je to město praha."} + Question(kReplayQuestion, "n") +
                         Lines{kFarewellAfterWinning, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
}

TEST_F(HangmanTunes, TheHangingTuneTollsBeforeTheHangingTextAndEndsAfterIt) {
  keys_.Type("nnqwertyuiop1n");
  const Lines transcript = Play({27});
  const Lines expected = Question(kRulesQuestion, "n") + Question(kHintQuestion, "n") + Lines{"Město má 2 písmena."} +
                         MissesUntilHanged("qwertyuiop1", 10, "aš", kHangingToll, kHangingTuneRest) +
                         Question(kReplayQuestion, "n") + Lines{kFarewellAfterHanging, "hotovo"};
  EXPECT_EQ(transcript, expected) << Joined(transcript);
}

// The keys of the text size and the colours, in the middle of a game, answer
// no question and cost no metre: the game goes on as without them.
TEST_F(HangmanGame, SizeAndColourKeysInTheMiddleLeaveTheGameAsItWas) {
  const auto with_ctrl = [this](Qt::Key key, const QString& text, Qt::KeyboardModifiers more = Qt::NoModifier) {
    keys_.Press(Qt::Key_Control, "", Qt::ControlModifier);
    keys_.Press(key, "", Qt::ControlModifier | more, text);
    keys_.Release(key, Qt::ControlModifier | more, text);
    keys_.Release(Qt::Key_Control);
  };
  keys_.Type("ana");
  with_ctrl(Qt::Key_Plus, QStringLiteral("+"));
  with_ctrl(Qt::Key_Equal, QStringLiteral("="));
  with_ctrl(Qt::Key_K, QStringLiteral("\x0b"));
  keys_.Type("aa");
  with_ctrl(Qt::Key_Plus, QStringLiteral("+"), Qt::KeypadModifier);
  with_ctrl(Qt::Key_Minus, QStringLiteral("-"));
  with_ctrl(Qt::Key_K, QStringLiteral("\x0b"));
  keys_.Type("prh");
  with_ctrl(Qt::Key_0, QStringLiteral("0"));
  with_ctrl(Qt::Key_Plus, QStringLiteral("+"));
  keys_.Type("n");
  const Lines transcript = Play({1});
  EXPECT_EQ(transcript, kGames[0].transcript) << Joined(transcript);
  // 100 -> 125 -> 150, 200 -> 150, 100 -> 125; two schemes on.
  EXPECT_EQ(Display.Look(), (DisplayLook{125, ColourScheme::kYellowOnBlack}));
  const std::vector<std::string> spoken = speech_.Spoken();
  for (const char* said :
       {"125 procent", "150 procent", "200 procent", "bílá na černé", "žlutá na černé", "100 procent"})
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), std::string(said)), spoken.end()) << said;
}

// A run that stops with an error shows it and gives the commands back.
TEST_F(HangmanGame, ARunStoppedByAnErrorEnablesTheCommandsAgain) {
  std::vector<std::string> errors;
  messenger_.show_error = [&errors](const std::string& text) { errors.push_back(text); };
  chance_.next = []() -> double { throw std::runtime_error("Wave 'snd13' not found"); };
  keys_.Type("n");
  Play({});
  EXPECT_EQ(errors, std::vector<std::string>{"Wave 'snd13' not found"});
  for (const MenuItem item : {MenuItem::Startsubmenu, MenuItem::soundssubmenu, MenuItem::environmentsubmenu,
                              MenuItem::Voicesubmenu, MenuItem::usesapi5submenu, MenuItem::helpmenu})
    EXPECT_TRUE(form_.Action(item)->isEnabled()) << static_cast<int>(item);
}

}  // namespace
}  // namespace kalvera
