/*
 * Gives each test a fresh temporary folder and points the settings file there through a gtest
 * listener. When a test starts, the folder is created and the override is set to kalvera.ini
 * inside it. When the test ends, the override is cleared and the folder is deleted. The helpers
 * write or read the raw bytes of whatever file SettingsFileName names.
 */
#include "settings_sandbox.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "base/settings.h"

namespace kalvera::test {

namespace {

// Null between tests; it holds the current test's folder.
std::unique_ptr<QTemporaryDir>& Folder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}

class SettingsSandbox final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& /*info*/) override {
    Folder() = std::make_unique<QTemporaryDir>();
    // Without a folder, the whole run stops at once.
    if (!Folder()->isValid()) {
      std::fputs("no temporary folder for the settings file\n", stderr);
      std::abort();
    }
    SetSettingsFileNameOverride(Folder()->filePath("kalvera.ini").toStdString());
  }
  void OnTestEnd(const testing::TestInfo& /*info*/) override {
    SetSettingsFileNameOverride("");
    // QTemporaryDir's destructor removes the folder along with the settings file written in it.
    Folder().reset();
  }
};

}  // namespace

void InstallSettingsSandbox() { testing::UnitTest::GetInstance()->listeners().Append(new SettingsSandbox); }

// Outside a test there is no folder, and this gives an empty string.
std::string SandboxFolder() { return Folder() ? Folder()->path().toStdString() : std::string(); }

void WriteSettingsFile(std::string_view bytes) {
  // The file is replaced, and the bytes are written unchanged.
  std::ofstream out(SettingsFileName(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed write throws, so the test does not go on with an old file.
  if (!out) throw std::runtime_error("cannot write the test's settings file");
}

std::string ReadSettingsFile() {
  std::ifstream in(SettingsFileName(), std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kalvera::test
