// Every command that writes the settings file, with the file in a folder
// without write access, read-only itself, and on a full file system: the error
// box names the file, the old file stays as it was, and no temporary file is
// left beside it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/main_menu.h"
#include "base/resource_localizer.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "faults/unwritable_folder.h"
#include "host/entry_guard.h"
#include "input/braille.h"
#include "support/recorded_messages.h"
#include "support/unprivileged.h"

namespace kalvera {
namespace {

using test::UnwritableFolder;
using test::WriteFault;

constexpr char kOldSettings[] =
    "; the user's own note\r\n[environment]\r\nlanguage=2000\r\n\r\n[voice]\r\nvoiceallowed=1\r\nSAPI5=0\r\n"
    "person=Anna\r\n[sounds]\r\nkalverasounds=1\r\nsndvolume=-500\r\n[keyboard]\r\nbraillekeys=0\r\n";

struct SettingsWriter {
  const char* name;
  bool has_old_file;  // false: the first run, which creates the file
  std::function<void()> write;
};

const std::vector<SettingsWriter>& Writers() {
  static const std::vector<SettingsWriter> writers = {
      {"first_run", false, [] { ReadSettings(); }},
      {"language_dialog", true,
       [] {
         LanguageBase = kSlovakLanguage;
         SaveLanguage();
       }},
      {"sound_dialog", true,
       [] {
         SoundVolume = -2000;
         SaveSettings();
       }},
      {"system_voice_switch", true, [] { SaveSapi5Switch(true); }},
      {"voice_dialog", true,
       [] {
         SaveStoredVoice(StoredVoice{"Jakub", 10, 20, 200});
       }},
      {"braille_switch", true, [] { braillekeyboarditemClick(); }},
  };
  return writers;
}

class SettingsWriteFault : public testing::TestWithParam<std::tuple<std::size_t, WriteFault>> {
 protected:
  void SetUp() override {
    MachineSounds = false;  // the Braille switch's tones need no sound device here
    LanguageBase = kEnglishLanguage;
  }
  void TearDown() override { SetSettingsFileNameOverride(""); }
};

TEST_P(SettingsWriteFault, TheErrorNamesTheFileAndTheOldFileStaysWhole) {
  const SettingsWriter& writer = Writers()[std::get<0>(GetParam())];
  const WriteFault fault = std::get<1>(GetParam());
  UnwritableFolder folder(fault);
  const std::string path = folder.Path() + "/kalvera.ini";
  if (writer.has_old_file) folder.PutFile("kalvera.ini", kOldSettings);
  SetSettingsFileNameOverride(path);
  if (fault == WriteFault::kFullFileSystem) std::cout << "full file system made with " << folder.FullHow() << "\n";

  RecordedMessages messages;
  folder.Break();
  bool written = true;
  {
    // Root writes into any folder; a full file system stops root too.
    std::optional<test::ScopedUnprivileged> as_a_user;
    if (fault == WriteFault::kNoWriteAccess) as_a_user.emplace();
    written = Guarded(writer.write);
  }
  folder.Mend();

  EXPECT_FALSE(written);
  EXPECT_EQ(messages.errors, std::vector<std::string>{"Unable to write to " + path});
  EXPECT_EQ(folder.FileBytes("kalvera.ini"), writer.has_old_file ? kOldSettings : "<missing>");
  EXPECT_EQ(folder.Names(), writer.has_old_file ? "kalvera.ini" : "") << "a temporary file was left";
}

std::string CaseName(const testing::TestParamInfo<SettingsWriteFault::ParamType>& param) {
  return std::string(Writers()[std::get<0>(param.param)].name) + "_" + test::WriteFaultName(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SettingsWriteFault,
                         testing::Combine(testing::Range<std::size_t>(0, Writers().size()),
                                          testing::Values(WriteFault::kNoWriteAccess, WriteFault::kFullFileSystem)),
                         CaseName);

// Only a file that is there can be read-only.
std::vector<std::tuple<std::size_t, WriteFault>> WritersOfAnOldFile() {
  std::vector<std::tuple<std::size_t, WriteFault>> cases;
  for (std::size_t i = 0; i < Writers().size(); ++i)
    if (Writers()[i].has_old_file) cases.emplace_back(i, WriteFault::kReadOnlyFiles);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWriterOfAReadOnlyFile, SettingsWriteFault, testing::ValuesIn(WritersOfAnOldFile()),
                         CaseName);

}  // namespace
}  // namespace kalvera
