#pragma once
// LocalText and LanguageList: the numbered interface texts in three languages.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kalvera {

// Base id of the language in force: 1000 Czech, 2000 English, 3000 Slovak. A
// part of the user's settings (base/shared_state.h).
extern std::int32_t& LanguageBase;
inline constexpr std::int32_t kCzechLanguage = 1000;
inline constexpr std::int32_t kEnglishLanguage = 2000;
inline constexpr std::int32_t kSlovakLanguage = 3000;

// A language name (Windows-1250) paired with its base id.
using LanguageEntry = std::pair<std::string, std::int32_t>;

class TResourceLocalizer {
 public:
  // The text with id LanguageBase + n, Windows-1250, or "" when the id has none.
  static std::string LocalText(int n);
  // Empties the list and fills it with every language the table holds.
  static void LanguageList(std::vector<LanguageEntry>& list);
};

// The string loader: copies the text of an id into buffer (at most size - 1
// characters plus a zero) and returns the count copied, 0 when it has none.
int LoadString(std::int64_t id, char* buffer, int size);

// The text of the interface language in a table of the three languages
// (Czech, English, Slovak, each a row of UTF-8 texts), as Windows-1250; ""
// under a language the table does not hold.
std::string TextOfLanguage(const char* const* czech, const char* const* english, const char* const* slovak,
                           std::size_t index);
template <std::size_t N>
std::string TextOfLanguage(const std::array<std::array<const char*, N>, 3>& table, std::size_t index) {
  return TextOfLanguage(table[0].data(), table[1].data(), table[2].data(), index);
}

inline std::string LocalText(int n) { return TResourceLocalizer::LocalText(n); }
inline void LanguageList(std::vector<LanguageEntry>& list) { TResourceLocalizer::LanguageList(list); }

}  // namespace kalvera
