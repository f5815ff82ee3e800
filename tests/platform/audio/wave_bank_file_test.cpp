/*
 * Tests the wave bank file format. It checks that serializing and parsing a bank gives the same
 * waves back, and the error text each kind of damage produces. It also checks that every
 * truncation and single-byte flip is either refused or parsed, that errors from files name the
 * path, and that the serializer refuses banks it could not read back. The damage is done at fixed
 * offsets in the 70-byte serialization of a two-wave bank. A change to the layout therefore moves
 * those offsets and the byte counts in the expected messages.
 */
#include "platform/audio/wave_bank_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>

namespace kalvera {
namespace {

// Both waves have 3 or 4 samples and 5- or 7-letter names, so each takes 27 bytes in the file. The
// samples include the extremes -1.0 and 1.0.
std::vector<Wave> SmallBank() {
  return {
      {"snd13", {true, 28160, 0}, {0.0f, 0.5f, -0.5f, 1.0f}},
      {"click16", {false, 48000, -1500}, {0.25f, -1.0f, 0.0f}},
  };
}

// Writes the value least significant byte first, over bytes that already exist.
void PutU32At(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

TEST(WaveBankFile, RoundTripKeepsNamesSettingsAndSamples) {
  const std::vector<Wave> bank = SmallBank();
  // Parsing the serializer's own output must give back equal names and settings.
  const std::vector<Wave> read = ParseWaveBank(SerializeWaveBank(bank));
  ASSERT_EQ(read.size(), bank.size());
  for (std::size_t i = 0; i < bank.size(); ++i) {
    EXPECT_EQ(read[i].name, bank[i].name);
    EXPECT_EQ(read[i].settings, bank[i].settings);
    ASSERT_EQ(read[i].samples.size(), bank[i].samples.size());
    for (std::size_t j = 0; j < bank[i].samples.size(); ++j)
      EXPECT_NEAR(read[i].samples[j], bank[i].samples[j], 1.0 / 32767);
  }
}

// Offsets in SmallBank's file: header 16 bytes; the first wave's name length
// at 16, name at 17, flags at 22, rate at 23, volume at 27, sample count at 31.
TEST(WaveBankFile, EachKindOfDamageGivesItsError) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* message;
  };
  // The version sits at offset 8 and the wave count in the two bytes at 10 and 11; setting both to
  // 0xff reads as 65535. With a count of 1, the second wave's 27 bytes (1 + 7 name + 1 flags + 4
  // rate + 4 volume + 4 count + 3 x 2 samples) are left over after the last wave. Offset 18 is the
  // second character of the first name.
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "it ends inside its header (0 bytes)"},
      {"cut in the header", [](std::string& b) { b.resize(10); }, "it ends inside its header (10 bytes)"},
      {"wrong magic", [](std::string& b) { b.replace(0, 4, "RIFF"); }, "not a wave bank"},
      {"newer version", [](std::string& b) { b[8] = 2; }, "format version 2; this program reads version 1"},
      {"truncated", [](std::string& b) { b.resize(b.size() - 1); }, "its header gives 70 bytes but the file holds 69"},
      {"grown", [](std::string& b) { b += "xx"; }, "its header gives 70 bytes but the file holds 72"},
      {"no waves", [](std::string& b) { b[10] = 0; }, "it claims 0 waves"},
      {"absurd count",
       [](std::string& b) {
         b[10] = static_cast<char>(0xff);
         b[11] = static_cast<char>(0xff);
       },
       "it claims 65535 waves"},
      {"a wave too many", [](std::string& b) { b[10] = 3; }, "wave 3 of 3 runs past the end of the file"},
      {"a wave too few", [](std::string& b) { b[10] = 1; }, "27 bytes follow the last wave"},
      {"empty name", [](std::string& b) { b[16] = 0; }, "wave 1 of 2 has a name of 0 characters"},
      {"name past the end", [](std::string& b) { b[16] = 60; }, "wave 1 of 2 runs past the end of the file"},
      {"unprintable name", [](std::string& b) { b[18] = '\n'; }, "wave 1 of 2 has a name that is not plain text"},
      {"unknown flags", [](std::string& b) { b[22] = 0x05; }, "has unknown flags"},
      {"rate 0", [](std::string& b) { PutU32At(b, 23, 0); }, "has a playback rate of 0 Hz"},
      {"positive volume", [](std::string& b) { PutU32At(b, 27, 100); }, "has a volume of 100"},
      {"volume below silence", [](std::string& b) { PutU32At(b, 27, static_cast<std::uint32_t>(-20000)); },
       "has a volume of -20000"},
      {"no samples", [](std::string& b) { PutU32At(b, 31, 0); }, "claims 0 samples"},
      {"absurd samples", [](std::string& b) { PutU32At(b, 31, 0xffffffffu); }, "claims 4294967295 samples"},
      {"samples past the end", [](std::string& b) { PutU32At(b, 31, 1000); }, "wave 1 of 2 runs past the end"},
      {"a name twice",
       [](std::string& b) {
         std::vector<Wave> twice = SmallBank();
         twice[1].name = "snd13";
         b = SerializeWaveBank(twice);
       },
       "the name 'snd13' appears twice"},
  };
  const std::string good = SerializeWaveBank(SmallBank());
  // 16 header bytes plus two waves of 27 bytes each make 70; if this fails, every offset in the
  // cases is off.
  ASSERT_EQ(good.size(), 70u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes);
    try {
      ParseWaveBank(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const WaveBankError& error) {
      // Only a substring is matched, so a case names just the phrase that tells its damage apart.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Every proper prefix, from 0 bytes up to 69, must be refused. For each flip, parsing must either
// throw WaveBankError or give two waves; any other exception fails the test.
TEST(WaveBankFile, EveryTruncationAndEveryByteFlipIsRefusedOrReadSafely) {
  const std::string good = SerializeWaveBank(SmallBank());
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_THROW(ParseWaveBank(std::string_view(good).substr(0, size)), WaveBankError) << size;
  // A flipped byte in the samples is still a bank; anywhere else it must be
  // refused or parsed within the file (the sanitizer build checks the reads).
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const unsigned char flip : {0x01, 0x80, 0xff}) {
      std::string bytes = good;
      bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ flip);
      try {
        const std::vector<Wave> waves = ParseWaveBank(bytes);
        EXPECT_EQ(waves.size(), 2u);
      } catch (const WaveBankError&) {
      }
    }
  }
}

// A missing file gives the path and "cannot be opened". An 8-byte file gives the path, "the wave
// bank is damaged", and the parser's own header message.
TEST(WaveBankFile, AFileIsNamedInItsErrors) {
  QTemporaryDir folder;
  const std::string missing = folder.filePath("none.dat").toStdString();
  try {
    ReadWaveBankFile(missing);
    FAIL();
  } catch (const WaveBankError& error) {
    EXPECT_EQ(std::string(error.what()), missing + ": cannot be opened");
  }
  const QString damaged = folder.filePath("short.dat");
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("KALWAVES");
  file.close();
  try {
    ReadWaveBankFile(damaged.toStdString());
    FAIL();
  } catch (const WaveBankError& error) {
    EXPECT_EQ(std::string(error.what()),
              damaged.toStdString() + ": the wave bank is damaged: it ends inside its header (8 bytes)");
  }
}

// An empty bank, an empty name and a wave with no samples are the cases the parser refuses as 0
// waves, a name of 0 characters and 0 samples.
TEST(WaveBankFile, SerializingRefusesWhatItCouldNotReadBack) {
  EXPECT_THROW(SerializeWaveBank({}), WaveBankError);
  EXPECT_THROW(SerializeWaveBank({{"", {}, {0.0f}}}), WaveBankError);
  EXPECT_THROW(SerializeWaveBank({{"x", {}, {}}}), WaveBankError);
}

}  // namespace
}  // namespace kalvera
