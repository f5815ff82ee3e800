// make_wave_bank DESCRIPTION OUTPUT: makes the wave bank file from its description.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/wave_bank_file.h"
#include "tools/wave_synthesis.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_wave_bank DESCRIPTION OUTPUT\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error("cannot read the description");
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = kalvera::SerializeWaveBank(kalvera::SynthesizeWaves(kalvera::ParseRecipes(text.str())));
    // Written beside the target and renamed, so a failed build leaves no half bank.
    const std::filesystem::path target(argv[2]);
    const std::filesystem::path temporary = target.string() + ".part";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, target);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_wave_bank: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
