#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "input/braille.h"
#include "platform/cp1250.h"
#include "program/kalprog.h"
#include "runtime/primitives.h"
#include "runtime/screen.h"
#include "shell/commands.h"
#include "base/main_menu.h"
#include "shell/print_memo.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "shell/main_window.h"
#include "support/recording_speech.h"
#include "speech/key_names.h"
#include "support/keyboard_script.h"
#include "support/recorded_messages.h"
#include "support/settings_sandbox.h"
#include "support/unprivileged.h"
#include "speech/speech_session.h"

namespace kalvera {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

TEST(MainWindowCaption, NameCutBeforeTheFirstDot) {
  LanguageBase = kCzechLanguage;
  EXPECT_EQ(Cp1250ToUtf8(MainWindowCaption("/opt/x/kalvera")), "kalvera - Překladač Kalvera Basicu");
  EXPECT_EQ(Cp1250ToUtf8(MainWindowCaption("/opt/x.y/kal.old.exe")), "kal - Překladač Kalvera Basicu");
  EXPECT_EQ(Cp1250ToUtf8(MainWindowCaption(".hidden")), " - Překladač Kalvera Basicu");
}

struct MenuCase {
  int base;
  const char* program;
  const char* start;
  const char* exit;
  const char* settings;
  const char* braille;
  const char* sounds;
  const char* voice;
  const char* sapi5;
  const char* environment;
  const char* help;
  const char* about;
};

class MainWindowMenu : public testing::TestWithParam<MenuCase> {
 protected:
  void TearDown() override { LanguageBase = kCzechLanguage; }
};

// The language comes from the settings file, whatever was in force before.
TEST_P(MainWindowMenu, CaptionsInTheLanguageOfTheSettingsFileShortcutsAndSwitches) {
  const MenuCase& c = GetParam();
  test::WriteSettingsFile("[environment]\nlanguage=" + std::to_string(c.base) + "\n");
  LanguageBase = c.base == 1000 ? 2000 : 1000;
  TForm1 form;
  EXPECT_EQ(LanguageBase, c.base);
  const auto text = [&form](MenuItem item) { return form.Action(item)->text(); };
  EXPECT_EQ(text(MenuItem::Programmenu), Utf(c.program));
  EXPECT_EQ(text(MenuItem::Startsubmenu), Utf(c.start));
  EXPECT_EQ(text(MenuItem::exitsubmenu), Utf(c.exit));
  EXPECT_EQ(text(MenuItem::settingsmenu), Utf(c.settings));
  EXPECT_EQ(text(MenuItem::braillekeyboarditem), Utf(c.braille));
  EXPECT_EQ(text(MenuItem::soundssubmenu), Utf(c.sounds));
  EXPECT_EQ(text(MenuItem::Voicesubmenu), Utf(c.voice));
  EXPECT_EQ(text(MenuItem::usesapi5submenu), Utf(c.sapi5));
  EXPECT_EQ(text(MenuItem::environmentsubmenu), Utf(c.environment));
  EXPECT_EQ(text(MenuItem::helpmenu), Utf(c.help));
  EXPECT_EQ(text(MenuItem::aboutsubmenu), Utf(c.about));
  EXPECT_TRUE(form.windowTitle().endsWith(Utf(" - ") + Cp1250ToUtf8(LocalText(1)).c_str()));

  const std::pair<MenuItem, const char*> shortcuts[] = {
      {MenuItem::Startsubmenu, "Ctrl+S"},    {MenuItem::braillekeyboarditem, "Ctrl+B"},
      {MenuItem::soundssubmenu, "Ctrl+D"},   {MenuItem::Voicesubmenu, "Ctrl+H"},
      {MenuItem::usesapi5submenu, "Ctrl+P"}, {MenuItem::environmentsubmenu, "Ctrl+E"},
      {MenuItem::exitsubmenu, ""},           {MenuItem::aboutsubmenu, ""},
  };
  for (const auto& [item, keys] : shortcuts)
    EXPECT_EQ(form.Action(item)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << keys;
  EXPECT_TRUE(form.Action(MenuItem::braillekeyboarditem)->isCheckable());
  EXPECT_TRUE(form.Action(MenuItem::usesapi5submenu)->isCheckable());
  EXPECT_FALSE(form.Action(MenuItem::Startsubmenu)->isCheckable());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MainWindowMenu,
    testing::Values(MenuCase{1000, "&Program", "&Spustit", "Kon&ec", "Na&stavení", "&Braillská klávesnice", "&Zvuky...",
                             "&Hlas...", "Používat hlas SA&PI5", "Prostř&edí...", "Ná&pověda", "O progr&amu"},
                    MenuCase{2000, "&Program", "&Start", "&Exit", "&Settings", "&Braille keyboard", "&Sounds...",
                             "&Voice...", "Use SA&PI5 voice", "&Environment...", "Hel&p", "&About"},
                    MenuCase{3000, "&Program", "&Spustiť", "Koni&ec", "Na&stavenia", "&Braillská klávesnica",
                             "&Zvuky...", "&Hlas...", "Používať hlas SA&PI5", "Prostr&edie...", "&Pomoc",
                             "O progr&ame"}));

TEST(MainWindow, TheScreenHas24EmptyLinesInAReadOnlyUnwrappedMemo) {
  TForm1 form;
  ASSERT_NE(form.printmemo, nullptr);
  EXPECT_EQ(form.printmemo->Count(), 24);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(form.printmemo->Line(i), "");
  EXPECT_TRUE(form.printmemo->isReadOnly());
  EXPECT_EQ(form.printmemo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(QFontInfo(form.printmemo->font()).fixedPitch());
  EXPECT_EQ(&Screen(), static_cast<ScreenLines*>(form.printmemo));
}

TEST(MainWindow, StartDisablesTheItemsDuringTheRunAndPrintsTheEndWord) {
  LanguageBase = kCzechLanguage;
  TForm1 form;
  test::RecordingSpeech speech;  // the voice dialog's part of the start: the voice list
  VoiceReady = false;
  scrcursor.setrow(0);
  DrawTown = [] { return 27.0; };  // "aš"
  constexpr MenuItem kItemsOfARun[] = {MenuItem::Startsubmenu, MenuItem::soundssubmenu,   MenuItem::environmentsubmenu,
                                       MenuItem::Voicesubmenu, MenuItem::usesapi5submenu, MenuItem::helpmenu};
  const auto play_a_short_game = [&form, &kItemsOfARun] {
    KeyboardScript keys(&form, nullptr, KeyboardScript::Route::kWidget);
    keys.Then([&] {
      for (const MenuItem item : kItemsOfARun) EXPECT_FALSE(form.Action(item)->isEnabled());
      EXPECT_TRUE(form.Action(MenuItem::exitsubmenu)->isEnabled());
      EXPECT_TRUE(form.Action(MenuItem::braillekeyboarditem)->isEnabled());
    });
    keys.Type("nnašn");
    StartsubmenuClick();
    EXPECT_EQ(keys.PressesLeft(), 0);
  };
  play_a_short_game();
  EXPECT_EQ(form.printmemo->Line(10).substr(0, 6), "hotovo");
  const auto& calls = speech.Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Select cs"), calls.end()) << "Start prepares the chosen voice";
  for (const MenuItem item : kItemsOfARun) EXPECT_TRUE(form.Action(item)->isEnabled());
  play_a_short_game();  // a second run goes on below the first one's last line
  EXPECT_EQ(Cp1250ToUtf8(form.printmemo->Line(11)), "Chceš znát pravidla hry?" + std::string(56, ' '));
  EXPECT_EQ(form.printmemo->Line(21).substr(0, 6), "hotovo");
  DrawTown = DrawTownByRnd;
}

struct SwitchCase {
  const char* file;
  bool sapi5_ticked;
  bool braille_ticked;
  bool voice_enabled;
};

TEST(MainWindow, TheSettingsFileTicksTheSwitchesAndEnablesTheVoiceCommand) {
  const SwitchCase cases[] = {
      {"[voice]\nvoiceallowed=1\n", false, false, true},
      {"[voice]\nvoiceallowed=0\n", false, false, false},
      {"[voice]\nvoiceallowed=1\nSAPI5=1\n[keyboard]\nbraillekeys=1\n", true, true, false},
      {"[voice]\nvoiceallowed=0\n[keyboard]\nbraillekeys=1\n", false, true, false},
  };
  for (const SwitchCase& c : cases) {
    test::WriteSettingsFile(c.file);
    TForm1 form;
    EXPECT_EQ(form.Action(MenuItem::usesapi5submenu)->isChecked(), c.sapi5_ticked) << c.file;
    EXPECT_TRUE(form.Action(MenuItem::usesapi5submenu)->isVisible()) << c.file;
    EXPECT_EQ(UseSapi5, c.sapi5_ticked) << c.file;
    EXPECT_EQ(VoiceReady, c.sapi5_ticked) << c.file;
    EXPECT_EQ(form.Action(MenuItem::braillekeyboarditem)->isChecked(), c.braille_ticked) << c.file;
    EXPECT_EQ(BrailleKeys, c.braille_ticked) << c.file;
    EXPECT_EQ(form.Action(MenuItem::Voicesubmenu)->isEnabled(), c.voice_enabled) << c.file;
  }
}

TEST(MainWindow, AFirstRunThatCannotWriteItsSettingsStopsTheCreationThere) {
  const RecordedMessages recorded;
  ASSERT_EQ(::chmod(test::SandboxFolder().c_str(), 0555), 0);
  MachineRam[0] = 7;
  {
    const test::ScopedUnprivileged unprivileged;
    TForm1 form;
    EXPECT_EQ(form.printmemo->Count(), 24);  // the steps before it were done
  }
  ASSERT_EQ(::chmod(test::SandboxFolder().c_str(), 0755), 0);
  EXPECT_EQ(recorded.errors, std::vector<std::string>{"Unable to write to " + SettingsFileName()});
  EXPECT_EQ(MachineRam[0], 7) << "the memory image was set up after the failed step";
  MachineRam[0] = 0;
}

// The data files of the folder the program runs from, all but one, in a folder
// that is the working folder while this lives.
class RunFolderWithout {
 public:
  explicit RunFolderWithout(const std::string& left_out) : before_(std::filesystem::current_path()) {
    const char* run = std::getenv("KALVERA_RUN_DIR");
    if (run == nullptr || !folder_.isValid()) throw std::runtime_error("no run folder to copy");
    for (const auto& entry : std::filesystem::directory_iterator(run)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name != "kalvera" && name != left_out && !name.ends_with(".ini"))
        std::filesystem::copy_file(entry.path(), folder_.filePath(QString::fromStdString(name)).toStdString());
    }
    std::filesystem::current_path(folder_.path().toStdString());
  }
  ~RunFolderWithout() { std::filesystem::current_path(before_); }
  RunFolderWithout(const RunFolderWithout&) = delete;
  RunFolderWithout& operator=(const RunFolderWithout&) = delete;

 private:
  QTemporaryDir folder_;
  std::filesystem::path before_;
};

TEST(MainWindow, TheBrailleTableAndTheKeyNamesLoadLastAndAFailureSkipsWhatFollows) {
  struct Case {
    const char* left_out;
    std::vector<std::string> errors;
    bool table_loaded;
    bool prefix_emptied;
    bool key_names_loaded;
  };
  const Case cases[] = {
      {"", {}, true, true, true},
      {"czech.kbt", {"File not found"}, false, false, false},
      {"czech.kky", {"File not found"}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_out);
    const RunFolderWithout folder(c.left_out);
    const RecordedMessages recorded;
    EchoKeys.fill(echokeytype{});
    ReadBrailleTable("");  // no table from a case before
    BraillePrefix = "#cap";
    TForm1 form;
    EXPECT_EQ(recorded.errors, c.errors);
    EXPECT_EQ(BrailleCharCount > 0, c.table_loaded);
    EXPECT_EQ(BraillePrefix.empty(), c.prefix_emptied);
    EXPECT_EQ(Cp1250ToUtf8(KeyName('a')), c.key_names_loaded ? "á" : "");
  }
  EchoKeys.fill(echokeytype{});
  BraillePrefix.clear();
}

}  // namespace
}  // namespace kalvera
