/*
 * Checks the settings file. This covers its name beside the executable, what ReadSettings takes
 * from it into shared state and the main menu, and what the save functions write back and in which
 * section. The language key and the stored voice are covered too. The sandbox helpers write and
 * read the raw text of the file, so the tests compare exact bytes, including whether reading left
 * the file unchanged. The fixture resets shared state, the menu and the language before and after
 * each test because all three are globals.
 */
#include "base/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <stdexcept>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "base/shared_state.h"
#include "speech/speech_output.h"
#include "support/settings_sandbox.h"
#include "support/unprivileged.h"
#include "speech/chosen_voice_session.h"

namespace kalvera {
namespace {

using test::ReadSettingsFile;
using test::WriteSettingsFile;

struct FileNameCase {
  const char* executable;
  const char* settings;
};

TEST(SettingsFileName, TheExecutablesPathWithIniForItsExtension) {
  // Only the last extension, if there is one, is replaced by .ini; dots in folder names and
  // earlier dots in the file name stay.
  const FileNameCase cases[] = {
      {"/opt/kalvera/kalvera", "/opt/kalvera/kalvera.ini"},
      {"/opt/kalvera/kalvera.exe", "/opt/kalvera/kalvera.ini"},
      {"/opt/k.d/kal.old.exe", "/opt/k.d/kal.old.ini"},
      {"/opt/k.d/kal", "/opt/k.d/kal.ini"},
  };
  for (const FileNameCase& c : cases) EXPECT_EQ(SettingsFileNameFor(c.executable), c.settings) << c.executable;
}

TEST(SettingsFileName, LiesBesideTheRunningExecutable) {
  const std::string sandbox = SettingsFileName();
  // An empty override falls back to the name beside the running executable. The sandbox name is
  // restored at once, so later tests keep writing into the sandbox.
  SetSettingsFileNameOverride("");
  const std::string beside_executable = SettingsFileName();
  SetSettingsFileNameOverride(sandbox);
  EXPECT_EQ(beside_executable, SettingsFileNameFor(QCoreApplication::applicationFilePath().toStdString()));
  EXPECT_TRUE(beside_executable.ends_with("/test_base.ini")) << beside_executable;
}

// The state the main window's creation has when it reads the settings.
class SettingsAtStart : public testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    MainMenu.Reset();
    LanguageBase = kCzechLanguage;
  }
  void TearDown() override {
    ResetSharedState();
    MainMenu.Reset();
    LanguageBase = kCzechLanguage;
  }
};

TEST_F(SettingsAtStart, TheFirstRunWritesOnlyWhetherVoicesCanBeListed) {
  ReadSettings();
  const bool voices = HasVoiceEnumerator();
  // On a first run the only key written is voiceallowed, taken from whether a voice enumerator
  // exists, so the expected text depends on the machine running the test.
  EXPECT_EQ(ReadSettingsFile(), std::string("[voice]\nvoiceallowed=") + (voices ? "1" : "0") + "\n");
  EXPECT_EQ(VoiceAllowed, voices);
  EXPECT_TRUE(MachineSounds);
  EXPECT_EQ(SoundVolume, 0);
  EXPECT_FALSE(BrailleKeys);
  EXPECT_FALSE(MainMenu.Checked(MenuItem::usesapi5submenu));
  EXPECT_FALSE(MainMenu.Checked(MenuItem::braillekeyboarditem));
}

TEST_F(SettingsAtStart, TheSapi5SwitchGoesIntoTheExistingVoiceSectionAndTicksAtTheNextStart) {
  ReadSettings();
  SaveSapi5Switch(true);
  // Everything before the first newline is skipped, so the comparison ignores the section header.
  // SAPI5 must land after the existing key in the same section.
  EXPECT_EQ(ReadSettingsFile().substr(ReadSettingsFile().find('\n')),
            std::string("\nvoiceallowed=") + (HasVoiceEnumerator() ? "1" : "0") + "\nSAPI5=1\n");
  EXPECT_TRUE(ReadSapi5Switch());
  // The menu is reset first so that the tick can only come from reading the file again.
  MainMenu.Reset();
  ReadSettings();
  EXPECT_TRUE(MainMenu.Checked(MenuItem::usesapi5submenu));
  SaveSapi5Switch(false);
  ReadSettings();
  EXPECT_FALSE(MainMenu.Checked(MenuItem::usesapi5submenu));
}

struct StoredCase {
  const char* name;
  const char* file;
  bool voice_allowed;
  bool machine_sounds;
  std::int32_t sound_volume;
  bool braille_keys;
  bool sapi5;
};

TEST_F(SettingsAtStart, ReadsWhatTheFileHolds) {
  // Section and key names match regardless of case, and values may be hexadecimal. A value that is
  // not a number keeps its default, and any nonzero braillekeys, such as 2, counts as on. The
  // volume stays within -10000 to 0, and 0xFFFFF63C reads as the 32-bit value -2500. A signed
  // hexadecimal such as -0x10 leaves the volume at its default of 0.
  const StoredCase cases[] = {
      {"only the speech switch", "[voice]\nvoiceallowed=0\n", false, true, 0, false, false},
      {"an empty file", "", true, true, 0, false, false},
      {"everything set",
       "[voice]\nvoiceallowed=1\nSAPI5=1\n[sounds]\nkalverasounds=0\nsndvolume=-2500\n[keyboard]\nbraillekeys=1\n",
       true, false, -2500, true, true},
      {"braille keys", "[keyboard]\nbraillekeys=1\n", true, true, 0, true, false},
      {"mixed case", "[VOICE]\r\nVoiceAllowed=0\r\n[Sounds]\r\nSNDVOLUME=-100\r\n[KeyBoard]\r\nBrailleKeys=2\r\n",
       false, true, -100, true, false},
      {"sapi5 under its other spelling", "[Voice]\nsapi5=1\n", true, true, 0, false, true},
      {"hexadecimal", "[sounds]\nsndvolume=-0x10\nkalverasounds=0x0\n[keyboard]\nbraillekeys=0x1\n", true, false, 0,
       true, false},
      {"hexadecimal volume", "[sounds]\nsndvolume=0xFFFFF63C\n", true, true, -2500, false, false},
      {"not numbers",
       "[voice]\nvoiceallowed=no\n[sounds]\nkalverasounds=off\nsndvolume=loud\n[keyboard]\nbraillekeys=on\n", true,
       true, 0, false, false},
      {"volume beyond silent", "[sounds]\nsndvolume=-20000\n", true, true, -10000, false, false},
      {"volume above full", "[sounds]\nsndvolume=500\n", true, true, 0, false, false},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSharedState();
    MainMenu.Reset();
    WriteSettingsFile(c.file);
    ReadSettings();
    EXPECT_EQ(VoiceAllowed, c.voice_allowed);
    EXPECT_EQ(MachineSounds, c.machine_sounds);
    EXPECT_EQ(SoundVolume, c.sound_volume);
    EXPECT_EQ(BrailleKeys, c.braille_keys);
    EXPECT_EQ(MainMenu.Checked(MenuItem::braillekeyboarditem), c.braille_keys);
    EXPECT_EQ(MainMenu.Checked(MenuItem::usesapi5submenu), c.sapi5);
    // Reading must never write, so the file is compared byte for byte with what the test wrote.
    EXPECT_EQ(ReadSettingsFile(), c.file) << "reading changed the file";
  }
}

struct LanguageCase {
  const char* file;
  std::int32_t language_base;
};

TEST_F(SettingsAtStart, TheLanguageComesFromTheEnvironmentSection) {
  // Only the [environment] section is read. A value that is not a number gives base 1000, and base
  // 4000 is kept as it is even though no texts exist for it.
  const LanguageCase cases[] = {
      {"", 1000},
      {"[environment]\nlanguage=2000\n", 2000},
      {"[Environment]\nLANGUAGE=3000\n", 3000},
      {"[environment]\nlanguage=0xBB8\n", 3000},
      {"[environment]\nlanguage=English\n", 1000},
      {"[environment]\nlanguage=4000\n", 4000},  // used as it is
      {"[voice]\nlanguage=2000\n", 1000},
  };
  for (const LanguageCase& c : cases) {
    WriteSettingsFile(c.file);
    // Set to -1 beforehand so that each row shows ReadLanguage assigning a value even when the key
    // is missing.
    LanguageBase = -1;
    ReadLanguage();
    EXPECT_EQ(LanguageBase, c.language_base) << c.file;
  }
}

TEST_F(SettingsAtStart, SavedSettingsAreReadBackInTheirSections) {
  WriteSettingsFile("[voice]\nvoiceallowed=0\nSAPI5=1\n");
  LanguageBase = kSlovakLanguage;
  SaveLanguage();
  VoiceAllowed = true;
  MachineSounds = false;
  SoundVolume = -2500;
  BrailleKeys = true;
  SaveSettings();
  // The new sections are appended after the existing [voice] section in the order environment,
  // sounds, keyboard, and the existing SAPI5 key is kept.
  EXPECT_EQ(ReadSettingsFile(),
            "[voice]\nvoiceallowed=1\nSAPI5=1\n[environment]\nlanguage=3000\n"
            "[sounds]\nkalverasounds=0\nsndvolume=-2500\n[keyboard]\nbraillekeys=1\n");
  ResetSharedState();
  LanguageBase = kCzechLanguage;
  ReadLanguage();
  ReadSettings();
  EXPECT_EQ(LanguageBase, 3000);
  EXPECT_TRUE(VoiceAllowed);
  EXPECT_FALSE(MachineSounds);
  EXPECT_EQ(SoundVolume, -2500);
  EXPECT_TRUE(BrailleKeys);
}

TEST_F(SettingsAtStart, TheSpeechSwitchAloneDefaultsToAllowed) {
  WriteSettingsFile("[sounds]\nkalverasounds=1\n");
  EXPECT_TRUE(ReadVoiceAllowed());
  WriteSettingsFile("[Voice]\nVoiceAllowed=0\n");
  EXPECT_FALSE(ReadVoiceAllowed());
}

TEST_F(SettingsAtStart, AFirstRunInAFolderWithoutWriteAccessReportsThePath) {
  // The folder is made read-only and ReadSettings runs under ScopedUnprivileged. The mode is
  // restored before the checks so that the sandbox stays usable for later tests.
  ASSERT_EQ(::chmod(test::SandboxFolder().c_str(), 0555), 0);
  std::string error;
  {
    const test::ScopedUnprivileged unprivileged;
    try {
      ReadSettings();
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
  }
  ASSERT_EQ(::chmod(test::SandboxFolder().c_str(), 0755), 0);
  // The failure arrives as a runtime_error naming the settings file, and the file is left empty.
  EXPECT_EQ(error, "Unable to write to " + SettingsFileName());
  EXPECT_EQ(ReadSettingsFile(), "");
}

TEST(StoredVoice, NothingWithoutAPersonElseTheFourValuesWithTheirDefaults) {
  // Without a Person key the other three values are ignored. With one, missing values default to
  // 0, 0 and 255.
  WriteSettingsFile("[Voice]\npitch=5\nspeed=6\nvolume=7\n");
  EXPECT_EQ(ReadStoredVoice(), std::nullopt);

  WriteSettingsFile("[voice]\nvoiceallowed=1\nPerson=Anna\n");
  const std::optional<StoredVoice> defaults = ReadStoredVoice();
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->person, "Anna");
  EXPECT_EQ(defaults->pitch, 0);
  EXPECT_EQ(defaults->speed, 0);
  EXPECT_EQ(defaults->volume, 255);

  // Saving adds Person and the three values to the existing section after voiceallowed, and
  // reading them back returns the same bytes.
  SaveStoredVoice(StoredVoice{"Zden\xECk", -3, 40, 128});
  EXPECT_EQ(ReadSettingsFile(), "[voice]\nvoiceallowed=1\nPerson=Zden\xECk\npitch=-3\nspeed=40\nvolume=128\n");
  const std::optional<StoredVoice> saved = ReadStoredVoice();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->person, "Zden\xECk");
  EXPECT_EQ(saved->pitch, -3);
  EXPECT_EQ(saved->speed, 40);
  EXPECT_EQ(saved->volume, 128);
}

}  // namespace
}  // namespace kalvera
