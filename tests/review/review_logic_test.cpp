// The screen review's logic without its dialog: the keys as the view hands
// them over (with the caret where the view moved it), heard through the
// recording speech engines, and the review opened through the stub host.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/resource_localizer.h"
#include "host/host.h"
#include "platform/cp1250.h"
#include "review/review_session.h"
#include "review/screen_review.h"
#include "runtime/machine_state.h"
#include "speech/key_names.h"
#include "speech/speech_session.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/stub_host.h"

namespace kalvera {
namespace {

using Texts = std::vector<std::string>;

// The screen's text with these rows (UTF-8) on top, each padded to 80 as
// PRINT leaves it, and the rest of the 24 rows empty.
std::string ScreenText(const Texts& rows) {
  std::string text;
  for (std::size_t row = 0; row < 24; ++row) {
    std::string line = row < rows.size() ? Utf8ToCp1250(rows[row]) : std::string();
    if (!line.empty()) line.resize(80, ' ');
    text += line + "\r\n";
  }
  return text;
}

std::string Padded(const std::string& utf8) { return Cp1250ToUtf8(ScreenText({utf8}).substr(0, 80)); }

class ReviewLogic : public testing::Test {
 protected:
  ReviewLogic() {
    LanguageBase = kCzechLanguage;
    LoadKeyNames();
    ReviewAtEdge = false;
    speech_.Clear();
    test::RecordedSounds().Clear();
  }

  // The caret's position at a row and column of the screen text.
  int At(int row, int column) const { return text_.LineStart(row) + column; }

  // A key released in the view with the caret already moved to caret.
  Texts Up(int key, int caret, bool ctrl = false) {
    speech_.Clear();
    ReviewKeyUp(key, ctrl, text_, caret);
    return speech_.Spoken();
  }
  int Bumps() const {
    int bumps = 0;
    for (const std::string& sound : test::RecordedSounds().Transcript()) bumps += sound.rfind("play click16", 0) == 0;
    return bumps;
  }

  test::StubHost host_;
  test::RecordingSpeech speech_;
  ReviewText text_{ScreenText({"first", "second", "", "Praha, Brno", "Město má 5 písmen.", "Ab"})};
};

TEST_F(ReviewLogic, LineKeysReadTheCaretsRowOrSayItIsEmpty) {
  struct Case {
    int key;
    int caret;
    std::string said;
  };
  const Case cases[] = {
      {review_keys::kDown, At(1, 0), Padded("second")},
      {review_keys::kDown, At(2, 0), "prázdný řádek"},   // never printed on
      {review_keys::kUp, At(0, 3), Padded("first")},     // the column does not matter
      {review_keys::kDown, At(23, 0), "prázdný řádek"},  // the last row
      {review_keys::kDown, At(24, 0), "prázdný řádek"},  // the line after the last
  };
  for (const Case& c : cases) EXPECT_EQ(Up(c.key, c.caret), Texts{c.said}) << c.caret;
}

TEST_F(ReviewLogic, CtrlWithLeftOrRightReadsTheWordUpToASpaceACommaOrTheRowsEnd) {
  struct Case {
    int key;
    int caret;
    Texts said;
  };
  const Case cases[] = {
      {review_keys::kRight, At(3, 7), {"Brno"}},
      {review_keys::kLeft, At(3, 0), {"Praha"}},
      {review_keys::kLeft, At(4, 11), {"písmen."}},  // a full stop is part of the word
      {review_keys::kHome, At(3, 0), {}},            // Ctrl+Home only moves
  };
  for (const Case& c : cases) EXPECT_EQ(Up(c.key, c.caret, true), c.said) << c.caret;
}

TEST_F(ReviewLogic, CharacterKeysSayTheCharactersName) {
  EXPECT_FALSE(KeyName('b').empty());
  EXPECT_EQ(Up(review_keys::kRight, At(5, 1)), Texts{Cp1250ToUtf8(KeyName('b'))});
  EXPECT_EQ(Up(review_keys::kHome, At(5, 0)), Texts{Cp1250ToUtf8(KeyName('A'))});
  EXPECT_EQ(Up(review_keys::kEnd, text_.Length()), Texts{}) << "past the last character there is nothing to say";
}

TEST_F(ReviewLogic, F2TellsLineAndColumnAndEscapeCloses) {
  speech_.Clear();
  EXPECT_FALSE(ReviewKeyDown(review_keys::kF2, text_, 0));
  EXPECT_FALSE(ReviewKeyDown(review_keys::kF2, text_, At(1, 11)));
  EXPECT_EQ(speech_.Spoken(), (Texts{"řádek 1, sloupec 1", "řádek 2, sloupec 12"}));
  EXPECT_TRUE(ReviewKeyDown(review_keys::kEscape, text_, 0));
  EXPECT_FALSE(ReviewKeyDown(review_keys::kDown, text_, 0));
}

// The first time a key finds the caret at an edge only reads; a second time
// in a row bumps; a key that leaves the edge starts over.
TEST_F(ReviewLogic, AnEdgeFoundTwiceInARowBumps) {
  struct Step {
    int key;
    int caret;
    bool at_edge;
    int bumps;
  };
  const Step steps[] = {
      {review_keys::kUp, At(0, 0), true, 0},    {review_keys::kUp, At(0, 0), true, 1},
      {review_keys::kDown, At(1, 0), false, 1}, {review_keys::kUp, At(0, 0), true, 1},
      {review_keys::kHome, 0, true, 2},         {review_keys::kEnd, text_.Length(), true, 3},
      {review_keys::kLeft, 5, false, 3},
  };
  for (const Step& s : steps) {
    Up(s.key, s.caret);
    EXPECT_EQ(ReviewAtEdge, s.at_edge) << s.key << " at " << s.caret;
    EXPECT_EQ(Bumps(), s.bumps) << s.key << " at " << s.caret;
  }
}

TEST_F(ReviewLogic, WithoutAVoiceNothingIsSaidOrBumped) {
  VoiceReady = false;
  speech_.Clear();
  EXPECT_TRUE(Up(review_keys::kUp, 0).empty());
  EXPECT_TRUE(Up(review_keys::kUp, 0).empty());
  EXPECT_FALSE(ReviewKeyDown(review_keys::kF2, text_, 0));
  EXPECT_TRUE(speech_.Spoken().empty());
  EXPECT_EQ(Bumps(), 0);
  VoiceReady = true;
}

// Every outlet learns where the caret went, also without a voice.
TEST_F(ReviewLogic, TheOutletsFollowTheCaret) {
  struct Follower final : Outlet {
    void ReviewMoved(int row, const std::string& line, int column) override {
      seen.emplace_back(row, Cp1250ToUtf8(line), column);
    }
    std::vector<std::tuple<int, std::string, int>> seen;
  } follower;
  TheHost().outlets.Add(&follower);
  VoiceReady = false;
  Up(review_keys::kDown, At(3, 7));
  Up(review_keys::kRight, At(3, 8));
  Up(review_keys::kF2, At(3, 8));  // no move
  VoiceReady = true;
  TheHost().outlets.Remove(&follower);
  const std::vector<std::tuple<int, std::string, int>> expected = {{3, Padded("Praha, Brno"), 7},
                                                                  {3, Padded("Praha, Brno"), 8}};
  EXPECT_EQ(follower.seen, expected);
}

TEST_F(ReviewLogic, OpeningShowsTheScreenWithTonesAndItsCaptionAndClosingSaysGoodbye) {
  host_.screen.SetLine(0, Utf8ToCp1250(Padded("Napiš písmeno")));
  KeyBuffer = "x";
  Texts heard_inside;
  host_.on_review = [&] {
    heard_inside = speech_.Spoken();
    EXPECT_EQ(KeyBuffer, "") << "the waiting key does not reach the program";
  };
  speech_.Clear();
  OpenScreenReview();
  ASSERT_EQ(host_.reviews.size(), 1u);
  EXPECT_EQ(host_.reviews[0], host_.screen.Text());
  EXPECT_EQ(heard_inside, Texts{"Obrazovka"});
  EXPECT_EQ(speech_.Spoken(), (Texts{"Obrazovka", "konec obrazovky"}));
  const Texts tones = {"play snd15 looped 19200 Hz 0 cB", "play snd25 looped 28800 Hz 0 cB", "stop snd15",
                       "stop snd25"};
  Texts twice = tones;
  twice.insert(twice.end(), tones.begin(), tones.end());
  EXPECT_EQ(test::RecordedSounds().Transcript(), twice) << "at the opening and at the closing";
}

TEST_F(ReviewLogic, TheLockByteKeepsItClosed) {
  MachineRam[50730] = 1;
  OpenScreenReview();
  EXPECT_TRUE(host_.reviews.empty());
  EXPECT_TRUE(speech_.Spoken().empty());
  MachineRam[50730] = 2;
  OpenScreenReview();
  EXPECT_EQ(host_.reviews.size(), 1u);
}

}  // namespace
}  // namespace kalvera
