#pragma once
// Each test gets a settings file of its own in a fresh folder: no test sees
// what another one wrote, and none writes beside the test executable.
#include <string>
#include <string_view>

namespace kalvera::test {

// Registered once by the test main.
void InstallSettingsSandbox();

// The folder of the running test's settings file (it may not exist yet).
std::string SandboxFolder();
// Replaces the running test's settings file with these bytes.
void WriteSettingsFile(std::string_view bytes);
// Its bytes, or "" when it is missing.
std::string ReadSettingsFile();

}  // namespace kalvera::test
