/*
 * Serves the numbered interface texts. LoadString splits an id into a language block and an
 * offset, then reads a Windows-1250 copy of kInterfaceTexts that is built on first use. LocalText
 * adds LanguageBase to a text number. LanguageList probes the base ids upward until one has no
 * text. TextOfLanguage picks a row of a caller's own three-language table by LanguageBase.
 */
#include "base/resource_localizer.h"

#include <array>
#include <cstring>

#include "platform/cp1250.h"
#include "base/resource_texts.h"

namespace kalvera {


namespace {

// The table converted once to Windows-1250.
const std::array<std::array<std::string, kTextsPerLanguage>, 3>& Cp1250Table() {
  // The function-local static is built once, on the first call, converting all 3 × 47 texts.
  static const auto table = [] {
    std::array<std::array<std::string, kTextsPerLanguage>, 3> t;
    for (std::size_t k = 0; k < t.size(); ++k)
      for (std::size_t n = 0; n < kTextsPerLanguage; ++n) t[k][n] = Utf8ToCp1250(kInterfaceTexts[k][n]);
    return t;
  }();
  return table;
}

}  // namespace

int LoadString(std::int64_t id, char* buffer, int size) {
  if (size <= 0) return 0;
  // The buffer is emptied before any check, so a rejected id still leaves a zero-length string.
  buffer[0] = '\0';
  const std::int64_t block = id / 1000;
  const std::int64_t offset = id % 1000;
  // Only blocks 1..3 with offsets below 47 are accepted: 2005 gives block 2, offset 5. Ids 999,
  // 4000 and 1047 all return 0.
  if (id < 1000 || block > 3 || offset >= kTextsPerLanguage) return 0;
  const std::string& text = Cp1250Table()[static_cast<std::size_t>(block - 1)][static_cast<std::size_t>(offset)];
  // Longer texts are cut to size - 1 bytes, so the 256-byte buffers below hold at most 255.
  const int count = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
  buffer[count] = '\0';
  return count;
}

std::string TResourceLocalizer::LocalText(int n) {
  std::array<char, 256> buffer{};
  const int count = LoadString(static_cast<std::int64_t>(LanguageBase) + n, buffer.data(), static_cast<int>(buffer.size()));
  // An unknown id and an empty text both come back as "".
  if (count == 0) return {};
  return std::string(buffer.data(), std::strlen(buffer.data()));
}

void TResourceLocalizer::LanguageList(std::vector<LanguageEntry>& list) {
  list.clear();
  std::array<char, 256> buffer{};
  // The text at offset 0 of each block is taken as that language's name. 4000 falls outside the
  // blocks and ends the loop, and so does an empty name.
  for (std::int64_t id = 1000;; id += 1000) {
    const int count = LoadString(id, buffer.data(), static_cast<int>(buffer.size()));
    if (count == 0) break;
    list.emplace_back(std::string(buffer.data(), static_cast<std::size_t>(count)), static_cast<std::int32_t>(id));
  }
}

std::string TextOfLanguage(const char* const* czech, const char* const* english, const char* const* slovak,
                           std::size_t index) {
  switch (LanguageBase) {
    case kCzechLanguage:
      return Utf8ToCp1250(czech[index]);
    case kEnglishLanguage:
      return Utf8ToCp1250(english[index]);
    case kSlovakLanguage:
      return Utf8ToCp1250(slovak[index]);
    // An unknown base, for example 0 or 4000, gives "" rather than falling back to one of the
    // three languages.
    default:
      return {};
  }
}

}  // namespace kalvera
