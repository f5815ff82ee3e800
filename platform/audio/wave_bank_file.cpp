/*
 * Writes and reads the wave bank's binary layout. A 16-byte header holds the magic, the format
 * version, the wave count and the total file size at offset 12. Each wave then follows as a name
 * length and name, a flag byte, the rate, the volume, the sample count and 16-bit samples, all
 * little-endian. SerializeWaveBank builds the bytes and patches the size in last. ParseWaveBank
 * checks the header, then hands one Reader to ReadWave once per wave, rejecting duplicate names
 * and trailing bytes. ReadWaveBankFile loads a file whole and puts its path in front of any
 * WaveBankError.
 */
#include "platform/audio/wave_bank_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>

namespace kalvera {

namespace {

constexpr std::string_view kMagic = "KALWAVES";
constexpr std::uint16_t kVersion = 1;
// Magic (8 bytes) plus version (2), count (2) and file size (4).
constexpr std::size_t kHeaderSize = 16;
constexpr std::uint8_t kLoopedFlag = 0x01;
// A bank file is far smaller; this keeps a wrong file from being read whole.
constexpr std::uintmax_t kMaxFileSize = 256u * 1024 * 1024;

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
// Low byte first, so 0x0102 is written as 02 01, the order Reader::U16 reads back.
void PutU16(std::string& out, std::uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

[[noreturn]] void Damaged(const std::string& what) { throw WaveBankError("the wave bank is damaged: " + what); }

// Reads little-endian fields and refuses to go past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - at_; }
  bool Has(std::size_t n) const { return n <= Left(); }
  // Checks no bounds of its own: callers first confirm with Has, through ReadWave's need or
  // ParseWaveBank's header size check, that the bytes are there.
  std::uint8_t U8() { return static_cast<std::uint8_t>(bytes_[at_++]); }
  std::uint16_t U16() {
    // The low byte goes into a named variable first so the two reads happen in order; the operands
    // of | in one expression have no fixed order of evaluation.
    const std::uint16_t lo = U8();
    return static_cast<std::uint16_t>(lo | (U8() << 8));
  }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return v;
  }
  std::string_view Bytes(std::size_t n) {
    // The view points into the caller's bytes, so ReadWave copies the name out into a std::string.
    const std::string_view v = bytes_.substr(at_, n);
    at_ += n;
    return v;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Counts from 1 for messages: index 0 of 3 gives "wave 1 of 3".
std::string WaveLabel(std::size_t index, std::size_t count) {
  return "wave " + std::to_string(index + 1) + " of " + std::to_string(count);
}

Wave ReadWave(Reader& in, std::size_t index, std::size_t count) {
  const std::string label = WaveLabel(index, count);
  const auto need = [&](std::size_t n) {
    if (!in.Has(n)) Damaged(label + " runs past the end of the file");
  };
  Wave wave;
  need(1);
  const std::size_t name_length = in.U8();
  if (name_length == 0 || name_length > kMaxWaveNameLength)
    Damaged(label + " has a name of " + std::to_string(name_length) + " characters");
  // The name, flag byte, rate, volume and sample count are checked in one go, so none of these
  // reads can run off the end; a 5-character name needs 18 bytes.
  need(name_length + 1 + 4 + 4 + 4);
  wave.name = std::string(in.Bytes(name_length));
  // Accepts only bytes 33 to 126, which is printable ASCII without space; a byte of 128 or more
  // fails whether char is signed or not.
  if (!std::all_of(wave.name.begin(), wave.name.end(), [](char c) { return c > ' ' && c < 127; }))
    Damaged(label + " has a name that is not plain text");
  const std::uint8_t flags = in.U8();
  // Any set bit other than the looped flag rejects the wave.
  if ((flags & ~kLoopedFlag) != 0) Damaged(label + " ('" + wave.name + "') has unknown flags");
  wave.settings.looped = (flags & kLoopedFlag) != 0;
  const std::uint32_t rate_hz = in.U32();
  if (rate_hz == 0 || rate_hz > static_cast<std::uint32_t>(kMaxWaveRateHz))
    Damaged(label + " ('" + wave.name + "') has a playback rate of " + std::to_string(rate_hz) + " Hz");
  wave.settings.rate_hz = static_cast<std::int32_t>(rate_hz);
  // The stored 32 bits are taken as signed, so -2000 written as 0xFFFFF830 reads back as -2000;
  // only 0 down to -10000 pass.
  const auto volume_cdb = static_cast<std::int32_t>(in.U32());
  if (volume_cdb > 0 || volume_cdb < kSilentVolumeCdb)
    Damaged(label + " ('" + wave.name + "') has a volume of " + std::to_string(volume_cdb));
  wave.settings.volume_cdb = volume_cdb;
  const std::uint32_t sample_count = in.U32();
  if (sample_count == 0 || sample_count > kMaxWaveSamples)
    Damaged(label + " ('" + wave.name + "') claims " + std::to_string(sample_count) + " samples");
  // Two bytes per sample; the sample limit caps this at 5,760,000 bytes.
  need(std::size_t{sample_count} * 2);
  wave.samples.resize(sample_count);
  // Dividing by 32767 undoes the writer's scaling, so 32767 reads as 1.0 and 16384 as about 0.5.
  for (float& sample : wave.samples) sample = static_cast<float>(static_cast<std::int16_t>(in.U16())) / 32767.0f;
  return wave;
}

}  // namespace

std::string SerializeWaveBank(const std::vector<Wave>& waves) {
  // The count has to fit the header's 16-bit field, and 4096 does.
  if (waves.empty() || waves.size() > kMaxWaves) throw WaveBankError("a wave bank holds 1 to 4096 waves");
  std::string out(kMagic);
  PutU16(out, kVersion);
  PutU16(out, static_cast<std::uint16_t>(waves.size()));
  PutU32(out, 0);  // the file size, filled in below
  for (const Wave& wave : waves) {
    if (wave.name.empty() || wave.name.size() > kMaxWaveNameLength)
      throw WaveBankError("wave name '" + wave.name + "' is empty or too long");
    if (wave.samples.empty() || wave.samples.size() > kMaxWaveSamples)
      throw WaveBankError("wave '" + wave.name + "' has no samples or too many");
    PutU8(out, static_cast<std::uint8_t>(wave.name.size()));
    out += wave.name;
    PutU8(out, wave.settings.looped ? kLoopedFlag : 0);
    PutU32(out, static_cast<std::uint32_t>(wave.settings.rate_hz));
    // A negative volume goes out as its two's-complement bits, which ReadWave turns back into the
    // same number.
    PutU32(out, static_cast<std::uint32_t>(wave.settings.volume_cdb));
    PutU32(out, static_cast<std::uint32_t>(wave.samples.size()));
    for (const float sample : wave.samples) {
      const float clipped = std::clamp(sample, -1.0f, 1.0f);
      // The sample is clamped, scaled and rounded: 0.5 gives lround(16383.5) = 16384 and -1.0
      // gives -32767, written as the bit pattern 0x8001.
      PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
  }
  const auto size = static_cast<std::uint32_t>(out.size());
  // Bytes 12 to 15 take the final length, which is known only once every wave has been appended.
  for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  return out;
}

std::vector<Wave> ParseWaveBank(std::string_view bytes) {
  // This check comes first so that the version, count and size reads below stay inside the 16
  // header bytes.
  if (bytes.size() < kHeaderSize) Damaged("it ends inside its header (" + std::to_string(bytes.size()) + " bytes)");
  if (bytes.substr(0, kMagic.size()) != kMagic)
    throw WaveBankError("the file is not a wave bank (it does not start with " + std::string(kMagic) + ")");
  // The Reader starts just after the magic.
  Reader in(bytes.substr(kMagic.size()));
  const std::uint16_t version = in.U16();
  if (version != kVersion)
    throw WaveBankError("the wave bank has format version " + std::to_string(version) +
                        "; this program reads version " + std::to_string(kVersion));
  const std::size_t count = in.U16();
  const std::uint32_t declared_size = in.U32();
  // Requiring an exact match catches a cut-off file or extra bytes before any wave is read.
  if (declared_size != bytes.size())
    Damaged("its header gives " + std::to_string(declared_size) + " bytes but the file holds " +
            std::to_string(bytes.size()));
  if (count == 0 || count > kMaxWaves) Damaged("it claims " + std::to_string(count) + " waves");

  std::vector<Wave> waves;
  std::set<std::string> names;
  for (std::size_t i = 0; i < count; ++i) {
    waves.push_back(ReadWave(in, i, count));
    // The whole wave is read before the duplicate check so the message can name it.
    if (!names.insert(waves.back().name).second) Damaged("the name '" + waves.back().name + "' appears twice");
  }
  if (in.Left() != 0) Damaged(std::to_string(in.Left()) + " bytes follow the last wave");
  return waves;
}

std::vector<Wave> ReadWaveBankFile(const std::string& path) {
  // Opening at the end lets tellg report the file's length.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw WaveBankError(path + ": cannot be opened");
  const std::streamoff size = file.tellg();
  // tellg gives -1 on failure, which is rejected here along with files over 256 MiB.
  if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxFileSize)
    throw WaveBankError(path + ": the wave bank is damaged: it is " + std::to_string(size) + " bytes long");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Back to the start, since the stream was opened at its end.
  file.seekg(0);
  if (!file.read(bytes.data(), size)) throw WaveBankError(path + ": cannot be read");
  try {
    return ParseWaveBank(bytes);
  } catch (const WaveBankError& error) {
    // A parse message gains the path in front, as "path: the wave bank is damaged: ...".
    throw WaveBankError(path + ": " + error.what());
  }
}

}  // namespace kalvera
