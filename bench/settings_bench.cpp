// How long the settings file and the key names take: the reads at start, a
// settings write (each key replaces the file, synced to disk), and the key-name
// lookup that every character of the screen review waits for. Run from the
// folder that holds the key-names files (build/run) for the load figure.
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_timing.h"
#include "base/main_menu.h"
#include "base/settings.h"
#include "base/shared_state.h"
#include "speech/key_names.h"

int main() {
  using namespace kalvera;
  using bench::MicrosecondsEach;
  char folder_template[] = "/tmp/kalvera-bench-XXXXXX";
  const char* folder = mkdtemp(folder_template);
  if (folder == nullptr) return 1;
  const std::string settings = std::string(folder) + "/kalvera.ini";
  SetSettingsFileNameOverride(settings);
  std::ofstream(settings) << "[voice]\nvoiceallowed=1\nSAPI5=0\nperson=Anna\npitch=3\nspeed=4\nvolume=200\n"
                             "[environment]\nlanguage=1000\n[sounds]\nkalverasounds=1\nsndvolume=-2500\n"
                             "[keyboard]\nbraillekeys=0\n";

  const double read_start = MicrosecondsEach(2000, [] {
    ReadLanguage();
    ReadSettings();
  });
  const double save = MicrosecondsEach(50, [] { SaveSettings(); });
  std::printf("language and settings at start (6 reads): %9.1f us\n", read_start);
  std::printf("SaveSettings (4 keys, each synced):       %9.1f us\n", save);

  std::size_t found = 0;
  try {
    const double load = MicrosecondsEach(200, [] { LoadKeyNamesFrom("czech.kky"); });
    std::printf("load czech.kky:                           %9.1f us\n", load);
  } catch (const std::exception& error) {
    std::printf("load czech.kky: %s (run from build/run)\n", error.what());
  }
  const double hit = MicrosecondsEach(1000000, [&] { found += KeyName('a').size(); });
  const double miss = MicrosecondsEach(1000000, [&] { found += KeyName(127).size(); });
  std::printf("key name of 'a':                          %9.3f us\n", hit);
  std::printf("key name not in the table (full scan):    %9.3f us\n", miss);

  std::filesystem::remove_all(folder);
  return found == 1 ? 1 : 0;  // keeps the lookups from being optimised away
}
