// Every draw from 1 to 100 picks its town and region: a hundred games played
// with the hint, each lost at once so that the game names its town.
#include <QString>
#include <cmath>
#include <cstdint>

#include "base/shared_state.h"
#include "hangman_fixture.h"
#include "program/kalprog.h"
#include "runtime/primitives.h"

namespace kalvera {
namespace {

// A draw number with the town and region the game must name for it; the tests pair transcript
// lines with these entries by index.
struct DrawCase {
  int draw;
  const char* town;
  const char* region;
};

// Kept in draw order, 1 to 100, because the games are queued in this order and the i-th town or
// region named is compared with the i-th entry.
const DrawCase kDraws[] = {
    {1, "praha", "střední čechy"},
    {2, "brno", "jižní morava"},
    {3, "bratislava", "západní slovensko"},
    {4, "plzeň", "západní čechy"},
    {5, "ostrava", "severní morava"},
    {6, "prostějov", "jižní morava"},
    {7, "olomouc", "severní morava"},
    {8, "přerov", "severní morava"},
    {9, "jihlava", "jižní morava"},
    {10, "kladno", "střední čechy"},
    {11, "liberec", "severní čechy"},
    {12, "prachatice", "jižní čechy"},
    {13, "pardubice", "východní čechy"},
    {14, "kolín", "střední čechy"},
    {15, "opava", "severní morava"},
    {16, "trutnov", "východní čechy"},
    {17, "turnov", "severní čechy"},
    {18, "písek", "jižní čechy"},
    {19, "zlýn", "jižní morava"},
    {20, "cheb", "západní čechy"},
    {21, "most", "severní čechy"},
    {22, "teplice", "severní čechy"},
    {23, "mělník", "střední čechy"},
    {24, "slaný", "střední čechy"},
    {25, "beroun", "střední čechy"},
    {26, "rakovník", "střední čechy"},
    {27, "aš", "západní čechy"},
    {28, "strakonice", "jižní čechy"},
    {29, "tábor", "jižní čechy"},
    {30, "znojmo", "jižní morava"},
    {31, "třebíč", "jižní morava"},
    {32, "poděbrady", "střední čechy"},
    {33, "nymburk", "střední čechy"},
    {34, "hlínsko", "východní čechy"},
    {35, "kroměříž", "jižní morava"},
    {36, "vyškov", "jižní morava"},
    {37, "čáslav", "střední čechy"},
    {38, "benešov", "střední čechy"},
    {39, "příbram", "střední čechy"},
    {40, "neratovice", "střední čechy"},
    {41, "klatovy", "západní čechy"},
    {42, "domažlice", "západní čechy"},
    {43, "rokycany", "západní čechy"},
    {44, "tachov", "západní čechy"},
    {45, "chodov", "západní čechy"},
    {46, "sokolov", "západočeský"},
    {47, "kadaň", "severní čechy"},
    {48, "žatec", "severní čechy"},
    {49, "louny", "severní čechy"},
    {50, "lovosice", "severní čechy"},
    {51, "litoměřice", "severní čechy"},
    {52, "děčín", "severní čechy"},
    {53, "rumburk", "severní čechy"},
    {54, "duchcov", "severní čechy"},
    {55, "litvínov", "severní čechy"},
    {56, "vrchlabí", "východní čechy"},
    {57, "jaroměř", "východní čechy"},
    {58, "jičín", "východní čechy"},
    {59, "chrudim", "východní čechy"},
    {60, "litomyšl", "východní čechy"},
    {61, "svitavy", "východní čechy"},
    {62, "choceň", "východní čechy"},
    {63, "náchod", "východní čechy"},
    {64, "jeseník", "severní morava"},
    {65, "šumperk", "severní morava"},
    {66, "zábřeh", "severní morava"},
    {67, "rýmařov", "severní morava"},
    {68, "bruntál", "severní morava"},
    {69, "bohumín", "severní morava"},
    {70, "kopřivnice", "severní morava"},
    {71, "uničov", "severní morava"},
    {72, "šternberk", "severní morava"},
    {73, "hranice", "severní morava"},
    {74, "havířov", "severní morava"},
    {75, "třinec", "severní morava"},
    {76, "vsetín", "severní morava"},
    {77, "odry", "severní morava"},
    {78, "hodonín", "jižní morava"},
    {79, "břeclav", "jižní morava"},
    {80, "blansko", "jižní morava"},
    {81, "nitra", "západní slovensko"},
    {82, "trenčín", "západní slovensko"},
    {83, "piešťany", "západní slovensko"},
    {84, "zvolen", "střední slovensko"},
    {85, "žilina", "západní slovensko"},
    {86, "ružomberok", "střední slovensko"},
    {87, "poprad", "střední slovensko"},
    {88, "levoča", "střední slovensko"},
    {89, "rožňava", "střední slovensko"},
    {90, "košice", "východní slovensko"},
    {91, "prešov", "východní slovensko"},
    {92, "michalovce", "východní slovensko"},
    {93, "bardějov", "východní slovensko"},
    {94, "brezno", "střední slovensko"},
    {95, "lučenec", "střední slovensko"},
    {96, "myjava", "západní slovensko"},
    {97, "malacky", "západní slovensko"},
    {98, "štrba", "střední slovensko"},
    {99, "dobšiná", "střední slovensko"},
    {100, "humenné", "východní slovensko"},
};

// The text after prefix in the line that starts with it, without the final ".".
std::vector<std::string> Named(const std::vector<std::string>& transcript, const std::string& prefix) {
  // Names are gathered in transcript order. A line that is only the prefix, or that does not end
  // in ".", is skipped. For example, "Poloha jižní morava." with the prefix "Poloha " gives "jižní
  // morava".
  std::vector<std::string> names;
  for (const std::string& line : transcript)
    if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() && line.back() == '.')
      names.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
  return names;
}

// All hundred games run in one Play. The keys and draws are queued beforehand, one draw per game,
// and each game's keys are typed in the same loop step as its draw.
TEST_F(HangmanGame, EveryDrawPicksItsTownAndRegion) {
  // MachineSounds is shared state, so it is switched back on after Play for the tests that follow.
  MachineSounds = false;  // a hundred hanging tunes would only take time
  std::deque<double> draws;
  keys_.Type("n");  // no rules
  for (const DrawCase& c : kDraws) {
    draws.push_back(c.draw);
    keys_.Type("a");        // the hint
    keys_.Type("1234567");  // no town has a digit: hanged after the seventh
    // "a" answers the replay question for every game but the last. The "n" after draw 100 ends the
    // run, so Play returns.
    keys_.Type(c.draw < 100 ? "a" : "n");
  }
  const std::vector<std::string> transcript = Play(draws);
  MachineSounds = true;

  // Each lost game names its town once and its region once, so both lists should hold one entry
  // per draw.
  const std::vector<std::string> towns = Named(transcript, "Město, které jsi měl uhodnout je ");
  const std::vector<std::string> regions = Named(transcript, "Poloha ");
  // The counts are checked first so that the index loop below never reads past the end of towns or
  // regions.
  ASSERT_EQ(towns.size(), std::size(kDraws));
  ASSERT_EQ(regions.size(), std::size(kDraws));
  for (std::size_t i = 0; i < std::size(kDraws); ++i) {
    const DrawCase& c = kDraws[i];
    EXPECT_EQ(towns[i], c.town) << "draw " << c.draw;
    EXPECT_EQ(regions[i], c.region) << "draw " << c.draw;
  }
}

// Int(RND(1) * 100) + 1 over the whole range of RND, at the edges of the three
// lists (1 to 50, 51 to 80, 81 to 100), and the towns those draws reach.
TEST_F(HangmanGame, TheDrawOfRndReachesTheFirstAndLastEntryOfEachList) {
  // An RND value, the draw Int(RND * 100) + 1 must give for it, and the town that draw reaches.
  struct RndCase {
    double rnd;
    double draw;
    const char* town;
  };
  // Worked values: 0.49 * 100 floors to 49, giving draw 50, the last of the first list. 0.5 gives
  // 51, the first of the second list. The value just below 1 times 100 floors to 99, giving 100.
  const RndCase cases[] = {
      {0.0, 1, "praha"},       {0.49, 50, "lovosice"},
      {0.5, 51, "litoměřice"}, {0.79, 80, "blansko"},
      {0.8, 81, "nitra"},      {std::nextafter(1.0, 0.0), 100, "humenné"},  // the largest value below 1
  };
  MachineSounds = false;
  keys_.Type("n");
  for (const RndCase& c : cases) {
    EXPECT_EQ(DrawFromRnd(c.rnd), c.draw) << "RND " << c.rnd;
    chance_.ChooseRnd(c.rnd);    // the game's RND(1) gives this number
    keys_.Type("n12345678901");  // no hint, hanged after the eleventh miss: the town is named
    // Comparing addresses finds the last case, whose "n" declines the replay and ends the run.
    keys_.Type(&c == &cases[std::size(cases) - 1] ? "n" : "a");
  }
  // Play is given no draw list. Each game's number comes from the RND value chosen for it above,
  // in case order.
  const std::vector<std::string> towns = Named(Play({}), "Město, které jsi měl uhodnout je ");
  MachineSounds = true;
  ASSERT_EQ(towns.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(towns[i], cases[i].town) << "RND " << cases[i].rnd;

  // The game's draw is that of the next RND(1), also from the generator.
  GeneratorChance generator;
  // Install returns the chance that was installed before, which is put back afterwards so the
  // fixture's own chance serves later steps.
  Chance* const chosen = TheHost().chance.Install(&generator);
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    // Seeding again with the same seed makes the next RND(1) repeat. DrawTownByRnd therefore sees
    // the same number that rnd holds.
    SeedRnd(seed);
    const double rnd = RND(1);
    SeedRnd(seed);
    EXPECT_EQ(DrawTownByRnd(), DrawFromRnd(rnd)) << "seed " << seed;
  }
  TheHost().chance.Install(chosen);
}

// Length texts for every town: "písmena" for 2 to 4 letters, "písmen" from 5,
// letters counted as characters, not as UTF-8 bytes.
TEST_F(HangmanGame, EveryTownIsAnnouncedWithItsLengthInLetters) {
  // Each game is lost again only to reach the next game: an "n" declines the hint, then eleven
  // digits are typed, none of which is a letter of any town.
  MachineSounds = false;
  std::deque<double> draws;
  keys_.Type("n");
  for (const DrawCase& c : kDraws) {
    draws.push_back(c.draw);
    keys_.Type("n1234567890");
    keys_.Type("1");
    keys_.Type(c.draw < 100 ? "a" : "n");
  }
  const std::vector<std::string> transcript = Play(draws);
  MachineSounds = true;

  std::vector<std::string> announced;
  for (const std::string& line : transcript)
    if (line.rfind("Město má ", 0) == 0) announced.push_back(line);
  // Each game announces its length once, so there should be one announcement per draw.
  ASSERT_EQ(announced.size(), std::size(kDraws));
  for (std::size_t i = 0; i < std::size(kDraws); ++i) {
    // QString counts characters rather than UTF-8 bytes. "plzeň" takes 6 bytes but counts 5
    // letters, so its ending is " písmen.". "brno" counts 4, so its ending is " písmena.".
    const qsizetype letters = QString::fromUtf8(kDraws[i].town).size();
    const std::string ending = letters <= 4 ? " písmena." : " písmen.";
    EXPECT_EQ(announced[i], "Město má " + std::to_string(letters) + ending) << kDraws[i].town;
  }
}

}  // namespace
}  // namespace kalvera
