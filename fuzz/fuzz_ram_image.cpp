// "ram.dat" of any bytes: the memory image takes the file's first 65,536
// bytes (an empty file is a read error and changes nothing), saving writes the
// whole image, and loading that file again gives the same image.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "fuzz/scratch_file.h"
#include "runtime/primitives.h"
#include "runtime/ram_image.h"

namespace {

// The image is read from and saved to the current folder: the scratch folder
// while one input runs, and libFuzzer's own again after it, since it names its
// corpus folders relative to that.
class InScratchFolder {
 public:
  InScratchFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(kalvera::fuzz::ScratchFolder());
  }
  ~InScratchFolder() { std::filesystem::current_path(previous_); }
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalvera;
  const InScratchFolder in_scratch;
  fuzz::WriteScratchFile("ram.dat", data, size);
  // A pattern the file must overwrite, so a short read shows.
  for (std::size_t i = 0; i < kRamSize; ++i) MachineRam[i] = static_cast<std::uint8_t>(i * 13 + 5);
  const auto before = MachineRam;

  try {
    LoadRamImage();
  } catch (const std::runtime_error&) {
    fuzz::Check(size == 0, "a file with bytes in it could not be loaded");
    fuzz::Check(MachineRam == before, "a failed load changed the image");
    return 0;
  }
  fuzz::Check(size > 0, "an empty file loaded without an error");
  const std::size_t loaded = std::min(size, kRamSize);
  fuzz::Check(std::memcmp(MachineRam.data(), data, loaded) == 0, "the image differs from the file");
  fuzz::Check(std::equal(MachineRam.begin() + static_cast<std::ptrdiff_t>(loaded), MachineRam.end(),
                         before.begin() + static_cast<std::ptrdiff_t>(loaded)),
              "bytes past the end of a short file changed");

  const auto loaded_image = MachineRam;
  SaveRamImage();
  const std::string saved = FileBytes(fuzz::ScratchFolder() + "/ram.dat");
  fuzz::Check(saved.size() == kRamSize, "the saved image is not 65,536 bytes");
  fuzz::Check(std::memcmp(saved.data(), loaded_image.data(), kRamSize) == 0, "the saved image differs");
  MachineRam.fill(0);
  LoadRamImage();
  fuzz::Check(MachineRam == loaded_image, "the saved image loads differently");
  return 0;
}
