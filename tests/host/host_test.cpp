// The host's parts and its outlets: what is in use, and who hears an event.
#include "host/host.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/stub_host.h"

namespace kalvera {
namespace {

class NamedVoices final : public VoiceCatalogue {
 public:
  explicit NamedVoices(bool listed) : listed_(listed) {}
  bool VoicesCanBeListed() override { return listed_; }

 private:
  bool listed_;
};

// A part gives its default until one is installed; installing hands back what
// was installed before, so a stand-in can put it back; Remove takes out only
// the one in use.
TEST(HostPart, InstallReturnsThePreviousAndRemoveTakesOutOnlyItsOwn) {
  NamedVoices fallback(false);
  NamedVoices first(true);
  NamedVoices second(true);
  HostPart<VoiceCatalogue> part(fallback);
  EXPECT_EQ(&part.Get(), &fallback);
  EXPECT_EQ(part.Install(&first), nullptr);
  EXPECT_EQ(&part.Get(), &first);
  EXPECT_EQ(part.Install(&second), &first);
  part.Remove(&first);  // not in use: nothing changes
  EXPECT_EQ(&part.Get(), &second);
  part.Remove(&second);
  EXPECT_EQ(&part.Get(), &fallback);
}

// Without a window: no voice can be listed, the desktop says nothing, and the
// review's dialog neither shows nor waits.
TEST(HostPart, TheDefaultsWorkWithoutAWindow) {
  Host& host = TheHost();
  EXPECT_FALSE(host.voices.Get().VoicesCanBeListed());
  const DesktopPreferences desktop = host.desktop.Get().ReadDesktopPreferences();
  EXPECT_FALSE(desktop.text_scaling_factor || desktop.high_contrast || desktop.prefers_dark);
  host.review.Get().ShowReview("text");
  host.review.Get().RunReview();
  host.main_window.Get().CloseMainWindow();
}

// Every outlet hears every event, in the order of registration; one registered
// twice hears once, and one that leaves during an event still hears that event
// but no later one.
TEST(Outlets, EachRegisteredOutletHearsEachEventOnce) {
  struct Recorder final : Outlet {
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Printed(const std::string& text) override {
      log_.push_back(name_ + " printed " + text);
      if (on_printed) on_printed();
    }
    void CursorMoved(int row, int column) override {
      log_.push_back(name_ + " cursor " + std::to_string(row) + "," + std::to_string(column));
    }
    void Spoken(const std::string& text) override { log_.push_back(name_ + " spoken " + text); }
    void ReviewMoved(int row, const std::string& line, int column) override {
      log_.push_back(name_ + " review " + std::to_string(row) + ":" + line + "@" + std::to_string(column));
    }
    std::function<void()> on_printed;
    std::vector<std::string>& log_;
    std::string name_;
  };
  std::vector<std::string> log;
  Recorder screen(log, "screen");
  Recorder display(log, "display");
  OutletList outlets;
  outlets.Add(&screen);
  outlets.Add(&display);
  outlets.Add(&screen);
  EXPECT_EQ(outlets.Count(), 2);
  outlets.CursorMoved(3, 7);
  outlets.Spoken("hi");
  outlets.ReviewMoved(4, "row", 2);
  screen.on_printed = [&] { outlets.Remove(&display); };
  outlets.Printed("a");
  outlets.Printed("b");
  const std::vector<std::string> expected = {
      "screen cursor 3,7",    "display cursor 3,7", "screen spoken hi",  "display spoken hi", "screen review 4:row@2",
      "display review 4:row@2", "screen printed a",   "display printed a", "screen printed b",
  };
  EXPECT_EQ(log, expected);
}

// RND's numbers come from the host's chance: a stand-in chooses them.
TEST(HostChance, TheStandInGivesTheChosenNumbersAndRefusesMore) {
  test::ChosenChance chance;
  chance.ChooseRnd(0.25);
  EXPECT_EQ(TheHost().chance.Get().Next(), 0.25);
  EXPECT_EQ(TheHost().chance.Get().Next(), 0.0);  // the number RND(1) keeps
  EXPECT_EQ(chance.Left(), 0u);
  EXPECT_THROW(TheHost().chance.Get().Next(), std::runtime_error);
}

}  // namespace
}  // namespace kalvera
