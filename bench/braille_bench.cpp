// How long the Braille keyboard takes from a key release to the typed text,
// and how long the table takes to load. Run from the folder that holds czech.kbt
// (build/run), or anywhere for the chord figures alone.
#include <cstdio>
#include <exception>
#include <string>

#include "bench/bench_timing.h"
#include "input/braille.h"
#include "input/key_state.h"

namespace {

using kalvera::bench::MicrosecondsEach;
using kalvera::bench::NanosecondsEach;

// A full table whose every chord misses except the last entry's.
std::string FullTable() {
  std::string file = "[prefixes]\r\n";
  for (int i = 1; i <= 10; ++i) file += "#p" + std::to_string(i) + "=p" + std::to_string(i) + "\r\n";
  file += "[characters]\r\n";
  for (int i = 1; i <= 254; ++i) file += "c=x" + std::to_string(i) + "\r\n";
  return file;
}

}  // namespace

int main() {
  using namespace kalvera;
  constexpr int kRepeats = 200000;
  std::string sink;

  ReadBrailleTable(FullTable());
  const double hit_last = NanosecondsEach(kRepeats, [&] { sink = ChordToText("x254"); });
  const double miss = NanosecondsEach(kRepeats, [&] { sink = ChordToText("123456"); });
  for (const int key : {'F', 'D', 'S', 'J', 'K', 'L'}) NoteKeyDown(key);
  const double capture = NanosecondsEach(kRepeats, [] { CaptureChord(); });
  ForgetHeldKeys();
  std::printf("chord capture, six keys held:            %8.1f ns\n", capture);
  std::printf("chord to text, last of 254 entries:      %8.1f ns\n", hit_last);
  std::printf("chord to text, no entry (full scan):     %8.1f ns\n", miss);

  try {
    const double load_us = MicrosecondsEach(200, [] { LoadBrailleTable(); });
    std::printf("load czech.kbt (%3u cells, %u prefixes): %8.1f us\n", static_cast<unsigned>(BrailleCharCount),
                static_cast<unsigned>(BraillePrefixCount), load_us);
  } catch (const std::exception& error) {
    std::printf("load czech.kbt: %s (run from build/run)\n", error.what());
  }
  return sink.size() == 12345 ? 1 : 0;  // keeps the translations from being optimised away
}
