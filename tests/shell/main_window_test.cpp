/*
 * Tests TForm1, the main window. The caption comes from the program's path, and the menus come in
 * the stored language with their keys and enabling. The 24-line memo shows the machine's screen,
 * and a Start run disables menu items while it lasts. The settings file ticks the switches, and a
 * first run writes that file. The tests also cover what happens when the settings file or ram.dat
 * cannot be written, and in what order the braille table and the key names load. Much of what is
 * checked is global (LanguageBase, MachineRam, UseSapi5, BrailleKeys, EchoKeys, BraillePrefix, the
 * working folder and folder modes), so each test restores what it changed. Tests that rely on
 * folder modes run under ScopedUnprivileged, because a privileged process ignores POSIX permission
 * bits.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "host/host.h"
#include "input/braille.h"
#include "input/working_folder.h"
#include "platform/cp1250.h"
#include "platform/tts/recording_engines.h"
#include "platform/tts/speech_engines.h"
#include "program/kalprog.h"
#include "runtime/primitives.h"
#include "runtime/screen.h"
#include "shell/commands.h"
#include "shell/print_memo.h"
#include "speech/key_names.h"
#include "speech/speech_output.h"
#include "speech/speech_session.h"
#include "support/keyboard_script.h"
#include "support/recorded_messages.h"
#include "support/recorded_sounds.h"
#include "support/recording_speech.h"
#include "support/settings_sandbox.h"
#include "support/stub_host.h"
#include "support/unprivileged.h"

namespace kalvera {
namespace {

QString Utf(const char* s) { return QString::fromUtf8(s); }

// Only the file name counts, cut at its first dot. "kal.old.exe" gives "kal", while the dot in the
// folder "x.y" does not count, and ".hidden" gives an empty name. MainWindowCaption returns
// Windows-1250, so it is converted back to UTF-8 for the comparison; each letter that code page
// lacks becomes one '?'.
TEST(MainWindowCaption, NameCutBeforeTheFirstDot) {
  LanguageBase = kCzechLanguage;
  struct Case {
    const char* path;     // as the file system names it (UTF-8)
    const char* caption;  // as shown (UTF-8)
  };
  const Case cases[] = {
      {"/opt/x/kalvera", "kalvera - Překladač Kalvera Basicu"},
      {"/opt/x.y/kal.old.exe", "kal - Překladač Kalvera Basicu"},
      {".hidden", " - Překladač Kalvera Basicu"},
      {"/opt/Překladač/šibenice.bin", "šibenice - Překladač Kalvera Basicu"},
      {"/home/žofie/Žluťoučký kůň", "Žluťoučký kůň - Překladač Kalvera Basicu"},
      {"/opt/hra/игра", "???? - Překladač Kalvera Basicu"},  // no Windows-1250 letters for these
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1250ToUtf8(MainWindowCaption(c.path)), c.caption) << c.path;
}

// The expected captions of one language, with '&' marking the accelerator as the menus show it.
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
  const char* screen;
  const char* open_program;
  const char* command_line;
};

class MainWindowMenu : public testing::TestWithParam<MenuCase> {
 protected:
  void TearDown() override { LanguageBase = kCzechLanguage; }
};

// The language comes from the settings file, whatever was in force before.
TEST_P(MainWindowMenu, CaptionsInTheLanguageOfTheSettingsFileShortcutsAndSwitches) {
  const MenuCase& c = GetParam();
  test::WriteSettingsFile("[environment]\nlanguage=" + std::to_string(c.base) + "\n");
  // Another language is put in force first (1000 gives 2000, otherwise 1000), so the next check
  // proves that the constructor read the file rather than keeping what was set.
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
  // The title's suffix is LocalText(1), which is held in Windows-1250, hence the conversion.
  EXPECT_TRUE(form.windowTitle().endsWith(Utf(" - ") + Cp1250ToUtf8(LocalText(1)).c_str()));
  EXPECT_EQ(form.printmemo->accessibleName(), Utf(c.screen));
  // Open program: in the Program menu before Exit, Ctrl+O, off while a run goes on.
  auto* open_program = form.findChild<QAction*>("openprogramsubmenu");
  ASSERT_NE(open_program, nullptr);
  EXPECT_EQ(open_program->text(), Utf(c.open_program));
  EXPECT_EQ(open_program->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  const QList<QAction*> program_items = form.findChild<QMenu*>("Programmenu")->actions();
  // Command line: after it, before Exit, Ctrl+N, off with it.
  auto* command_line = form.findChild<QAction*>("commandlinesubmenu");
  ASSERT_NE(command_line, nullptr);
  EXPECT_EQ(command_line->text(), Utf(c.command_line));
  EXPECT_EQ(command_line->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
  // The two new items stand next to each other, directly before Exit.
  EXPECT_EQ(program_items.indexOf(open_program) + 1, program_items.indexOf(command_line));
  EXPECT_EQ(program_items.indexOf(command_line) + 1, program_items.indexOf(form.Action(MenuItem::exitsubmenu)));
  // Disabling Start through MainMenu must also disable both new items, and enabling it must enable
  // them again.
  MainMenu.SetEnabled(MenuItem::Startsubmenu, false);
  EXPECT_FALSE(open_program->isEnabled());
  EXPECT_FALSE(command_line->isEnabled());
  MainMenu.SetEnabled(MenuItem::Startsubmenu, true);
  EXPECT_TRUE(open_program->isEnabled());
  EXPECT_TRUE(command_line->isEnabled());

  // An empty string yields an empty QKeySequence, so Exit and About are checked to have no key at
  // all.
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
                             "&Hlas...", "Používat hlas SA&PI5", "Prostř&edí...", "Ná&pověda", "O progr&amu",
                             "Obrazovka", "&Otevřít program…", "Pří&kazový řádek"},
                    MenuCase{2000, "&Program", "&Start", "&Exit", "&Settings", "&Braille keyboard", "&Sounds...",
                             "&Voice...", "Use SA&PI5 voice", "&Environment...", "Hel&p", "&About", "Screen",
                             "&Open program…", "&Command line"},
                    MenuCase{3000, "&Program", "&Spustiť", "Koni&ec", "Na&stavenia", "&Braillská klávesnica",
                             "&Zvuky...", "&Hlas...", "Používať hlas SA&PI5", "Prostr&edie...", "&Pomoc", "O progr&ame",
                             "Obrazovka", "&Otvoriť program…", "Prí&kazový riadok"}));

TEST(MainWindow, TheScreenHas24EmptyLinesInAReadOnlyUnwrappedMemo) {
  TForm1 form;
  ASSERT_NE(form.printmemo, nullptr);
  EXPECT_EQ(form.printmemo->Count(), 24);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(form.printmemo->Line(i), "");
  EXPECT_TRUE(form.printmemo->isReadOnly());
  EXPECT_EQ(form.printmemo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(QFontInfo(form.printmemo->font()).fixedPitch());
  // The lines are the machine's own; the memo shows them as they change.
  EXPECT_NE(&Screen(), static_cast<ScreenLines*>(form.printmemo));
  // The cursor is placed on the last row with no pending separator, so the write fills row 23 and
  // then scrolls the screen up one line.
  scrcursor.setrow(23);
  scrcursor.setcol(0);
  PrintSeparator = 0;
  ScreenWrite("Ahoj");  // the last line, then a scroll
  ASSERT_EQ(form.printmemo->Count(), Screen().Count());
  for (int i = 0; i < 24; ++i) EXPECT_EQ(form.printmemo->Line(i), Screen().Line(i)) << i;
  EXPECT_EQ(form.printmemo->Line(22).substr(0, 4), "Ahoj");
}

TEST(MainWindow, StartDisablesTheItemsDuringTheRunAndPrintsTheEndWord) {
  LanguageBase = kCzechLanguage;
  TForm1 form;
  test::RecordingSpeech speech;  // the voice dialog's part of the start: the voice list
  // With VoiceReady cleared, the voice selection found in the recorded calls afterwards has to
  // come from Start.
  VoiceReady = false;
  scrcursor.setrow(0);
  // Both runs get the same fixed value 27, so the two games take the same course and the same
  // typed keys finish them.
  test::ChosenChance chance;
  chance.Choose(27);  // "aš"
  chance.Choose(27);
  constexpr MenuItem kItemsOfARun[] = {MenuItem::Startsubmenu, MenuItem::soundssubmenu,   MenuItem::environmentsubmenu,
                                       MenuItem::Voicesubmenu, MenuItem::usesapi5submenu, MenuItem::helpmenu};
  // Then runs its check while the game waits for keys, that is, during the run. Start returns only
  // when the run ends, so PressesLeft being 0 means every scripted key was consumed. Exit and the
  // braille switch stay usable throughout.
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
  // Lines are padded to 80 columns: the 24 characters of the question plus 56 spaces.
  EXPECT_EQ(Cp1250ToUtf8(form.printmemo->Line(11)), "Chceš znát pravidla hry?" + std::string(56, ' '));
  EXPECT_EQ(form.printmemo->Line(21).substr(0, 6), "hotovo");
}

struct SwitchCase {
  const char* file;
  bool sapi5_ticked;
  bool braille_ticked;
  bool voice_enabled;
};

// The voice command is enabled only when voiceallowed=1 and the SAPI5 switch is off. Ticking that
// switch from the file also sets UseSapi5 and VoiceReady. The switch is visible in every case.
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

// The first run writes whether the chosen voices can be listed, which a fake
// enumerator decides here.
TEST(MainWindow, TheFirstRunWritesWhetherVoicesCanBeListed) {
  struct Case {
    bool voices_listed;
    const char* file;
  };
  // On a first run, voiceallowed is written as 1 or 0 according to whether the fake engines report
  // the chosen voice available.
  const Case cases[] = {{true, "[voice]\nvoiceallowed=1\n"}, {false, "[voice]\nvoiceallowed=0\n"}};
  for (const Case& c : cases) {
    // Without a settings file the constructor takes the first-run path.
    std::filesystem::remove(SettingsFileName());
    RecordingSpeechEngines engines;
    engines.chosen_voice_available = c.voices_listed;
    // InstallSpeechEngines returns the engines it replaces, so they can be put back afterwards.
    SpeechEngines* const previous = InstallSpeechEngines(&engines);
    {
      const TForm1 form;
      EXPECT_EQ(test::ReadSettingsFile(), c.file);
      EXPECT_EQ(VoiceAllowed, c.voices_listed);
      EXPECT_EQ(form.Action(MenuItem::Voicesubmenu)->isEnabled(), c.voices_listed);
    }
    // The fake engines are a local of this loop body, so speech is released before the previous
    // engines are reinstalled and before the local goes away.
    ReleaseSpeech();  // nothing of the fake engines is left in use
    InstallSpeechEngines(previous);
  }
}

TEST(MainWindow, AFirstRunThatCannotWriteItsSettingsStopsTheCreationThere) {
  const RecordedMessages recorded;
  // Mode 0555 lets the folder be read but takes no new file, so the first-run write of the
  // settings fails.
  ASSERT_EQ(::chmod(test::SandboxFolder().c_str(), 0555), 0);
  // 7 marks the memory. Setting up the memory image would overwrite it, so finding it unchanged
  // proves the creation stopped before that step.
  MachineRam[0] = 7;
  {
    const test::ScopedUnprivileged unprivileged;
    TForm1 form;
    // The memo already exists, so the steps before the failed write were done.
    EXPECT_EQ(form.printmemo->Count(), 24);  // the steps before it were done
  }
  // Write access is given back before the assertions, so a failing check does not leave the folder
  // locked for later tests.
  ASSERT_EQ(::chmod(test::SandboxFolder().c_str(), 0755), 0);
  EXPECT_EQ(recorded.errors, std::vector<std::string>{"Unable to write to " + SettingsFileName()});
  EXPECT_EQ(MachineRam[0], 7) << "the memory image was set up after the failed step";
  MachineRam[0] = 0;
}

// The same start with the user's "ram.dat" beside the settings file: the
// memory image was never loaded, so ending the program must not save it over
// the file, however it ends.
TEST(MainWindow, AStartStoppedBeforeTheMemoryImageLeavesRamDatAsItWas) {
  const std::string folder = test::SandboxFolder();
  std::filesystem::create_directories(folder);
  const WorkingFolder in_the_folder(QString::fromStdString(folder));
  const std::string users_image = "the user's memory image";
  { std::ofstream("ram.dat", std::ios::binary) << users_image; }
  // The file stays writable, so only the missing memory image keeps it from being overwritten when
  // the program ends.
  ASSERT_EQ(::chmod("ram.dat", 0666), 0);  // the file may be written; the folder takes no new file
  // Both ways to end are tried: closing the window and the Exit command.
  const std::function<void(TForm1&)> ends[] = {
      [](TForm1& form) { form.close(); },
      [](TForm1& form) { form.Action(MenuItem::exitsubmenu)->trigger(); },
  };
  for (const auto& end : ends) {
    const RecordedMessages recorded;
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    bool closed = false;
    {
      const test::ScopedUnprivileged unprivileged;
      TForm1 form;
      form.show();
      end(form);
      // Read while the form still exists, before the block destroys it.
      closed = !form.isVisible();
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(recorded.errors, std::vector<std::string>{"Unable to write to " + SettingsFileName()});
    EXPECT_TRUE(closed) << "the program still ends";
    std::ifstream in("ram.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), users_image);
  }
}

// Each switch writes its key at once and says its new state with a pair of
// tones: rising when it goes on, falling when it goes off.
TEST(MainWindow, TheTwoSwitchesWriteTheirKeysAndPlayARisingOrFallingPair) {
  struct Case {
    const char* name;
    MenuItem item;
    const char* key;  // the key written, "=" and then the new state
  };
  const Case cases[] = {
      {"system_voice", MenuItem::usesapi5submenu, "SAPI5="},
      {"braille_keyboard", MenuItem::braillekeyboarditem, "braillekeys="},
  };
  using Chords = std::vector<std::string>;
  // 400 Hz then 600 Hz for on, and the reverse for off, each tone 50 ms.
  const Chords rising = {"SOUND 400 Hz 50 ms set 3", "SOUND 600 Hz 50 ms set 3"};
  const Chords falling = {"SOUND 600 Hz 50 ms set 3", "SOUND 400 Hz 50 ms set 3"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteSettingsFile("[voice]\nvoiceallowed=1\n");
    TForm1 form;
    // Replaces the sound layer the constructor opened, so that the tones are recorded.
    InstallSoundLayer(&test::RecordedSounds());  // the window opened the sound device
    ASSERT_TRUE(MachineSounds);
    // The file sets neither key, so the first trigger turns the switch on and the second turns it
    // off.
    for (const bool on : {true, false}) {
      const test::RecordedChords chords;
      form.Action(c.item)->trigger();
      EXPECT_EQ(form.Action(c.item)->isChecked(), on);
      EXPECT_EQ(chords.Lines(), on ? rising : falling) << (on ? "on" : "off");
      const std::string written = std::string(c.key) + (on ? "1" : "0");
      EXPECT_NE(test::ReadSettingsFile().find(written), std::string::npos) << written << "\n"
                                                                           << test::ReadSettingsFile();
    }
  }
  // The triggers changed these globals, and later tests expect both switches off.
  UseSapi5 = false;
  BrailleKeys = false;
}

// Ending the program while nothing runs: the Exit command and closing the
// window save "ram.dat" and close the window, and the process goes on to its
// normal end (the application quits with its last window).
class ProgramEnd : public testing::TestWithParam<const char*> {
 protected:
  // Ending the process at once throws, so a test fails instead of the test binary exiting; the
  // window has to end through the normal quit.
  ProgramEnd() {
    recorded_.OnEndProcess([](int) { throw std::runtime_error("the process ended at once"); });
  }
  // Exit from the menu, or the window's close button.
  void End(TForm1& form) const {
    if (std::string(GetParam()) == "exit_command") {
      form.Action(MenuItem::exitsubmenu)->trigger();
    } else {
      form.close();
    }
  }
  RecordedMessages recorded_;  // it puts the messenger before back
};

std::string ReadRamFile() {
  std::ifstream in("ram.dat", std::ios::binary);
  // "<missing>" separates an absent file from an empty one.
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
}

TEST_P(ProgramEnd, WithoutARunRamDatIsWrittenAndTheWindowCloses) {
  TForm1 form;
  form.show();
  // Each byte is (i * 31 + 7) mod 256, for example 7, 38, 69, so the file must hold the exact
  // image in order.
  for (std::size_t i = 0; i < MachineRam.size(); ++i) MachineRam[i] = static_cast<std::uint8_t>(i * 31 + 7);
  const std::string image(MachineRam.begin(), MachineRam.end());
  // Without this removal, a file left by an earlier test could pass the check.
  std::filesystem::remove("ram.dat");  // whatever an earlier test left there
  End(form);
  EXPECT_EQ(recorded_.errors, std::vector<std::string>{});
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(ReadRamFile() == image) << "ram.dat does not hold the memory image";
  MachineRam.fill(0);
}

TEST_P(ProgramEnd, WhenRamDatCannotBeWrittenTheErrorIsShownAndTheProgramGoesOn) {
  const std::string folder = std::filesystem::current_path().string();
  TForm1 form;
  form.show();
  { std::ofstream("ram.dat", std::ios::binary) << "the old image"; }
  // Neither a new file nor the old one may be written.
  ASSERT_EQ(::chmod("ram.dat", 0444), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  {
    const test::ScopedUnprivileged as_a_user;
    End(form);
  }
  // Modes are restored before the assertions, so a failed one leaves the folder and the file
  // writable.
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  ASSERT_EQ(::chmod("ram.dat", 0644), 0);
  ASSERT_EQ(recorded_.errors.size(), 1u);
  // rfind with position 0 tests for a prefix: the message must begin with "I/O error: " and must
  // name ram.dat.
  EXPECT_EQ(recorded_.errors[0].rfind("I/O error: ", 0), 0u) << recorded_.errors[0];
  EXPECT_NE(recorded_.errors[0].find("ram.dat"), std::string::npos) << recorded_.errors[0];
  EXPECT_TRUE(form.isVisible()) << "the window closed";
  EXPECT_EQ(ReadRamFile(), "the old image");
  // After the failed save, the window stays open and usable, with Start enabled.
  EXPECT_TRUE(form.Action(MenuItem::Startsubmenu)->isEnabled()) << "the program cannot go on";
  std::filesystem::remove("ram.dat");
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramEnd, testing::Values("exit_command", "window_close"));

// The data files of the folder the program runs from, all but one, in a folder
// that is the working folder while this lives.
class RunFolderWithout {
 public:
  // Copies the regular files of KALVERA_RUN_DIR except the executable "kalvera", any .ini file and
  // the one named, then makes the copy the working folder. No settings file is carried over, so
  // each creation starts as a first run.
  explicit RunFolderWithout(const std::string& left_out) : before_(std::filesystem::current_path()) {
    const char* run = std::getenv("KALVERA_RUN_DIR");
    // Throws when the variable is unset or the temporary folder could not be made.
    if (run == nullptr || !folder_.isValid()) throw std::runtime_error("no run folder to copy");
    for (const auto& entry : std::filesystem::directory_iterator(run)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name != "kalvera" && name != left_out && !name.ends_with(".ini"))
        std::filesystem::copy_file(entry.path(), folder_.filePath(QString::fromStdString(name)).toStdString());
    }
    std::filesystem::current_path(folder_.path().toStdString());
  }
  // The body restores the working folder before folder_ is destroyed, so the temporary folder is
  // removed only after the process has left it.
  ~RunFolderWithout() { std::filesystem::current_path(before_); }
  // Copying is refused because two copies would each restore the working folder and share one
  // temporary folder.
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
  // A missing table stops the loading there, so the prefix keeps "#cap" and no key names load. A
  // missing key-name file still leaves the table loaded and the prefix emptied, so the table loads
  // first.
  const Case cases[] = {
      {"", {}, true, true, true},
      {"czech.kbt", {"File not found"}, false, false, false},
      {"czech.kky", {"File not found"}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_out);
    const RunFolderWithout folder(c.left_out);
    const RecordedMessages recorded;
    // Each case starts with no echo keys, no braille table and a non-empty prefix, so whether it
    // is emptied can be seen.
    EchoKeys.fill(echokeytype{});
    ReadBrailleTable("");  // no table from a case before
    BraillePrefix = "#cap";
    TForm1 form;
    EXPECT_EQ(recorded.errors, c.errors);
    EXPECT_EQ(BrailleCharCount > 0, c.table_loaded);
    EXPECT_EQ(BraillePrefix.empty(), c.prefix_emptied);
    // With the key names loaded, 'a' has the name "á", given in Windows-1250 and converted for the
    // comparison; without them it has none.
    EXPECT_EQ(Cp1250ToUtf8(KeyName('a')), c.key_names_loaded ? "á" : "");
  }
  // The last case loaded echo keys and emptied the prefix; both are cleared for the tests that
  // follow.
  EchoKeys.fill(echokeytype{});
  BraillePrefix.clear();
}

}  // namespace
}  // namespace kalvera
