/*
 * Returns the texts of the Open program command and its file dialog in the interface language,
 * converting the table's UTF-8 to Windows-1250 through TextOfLanguage.
 */
#include "base/program_texts.h"

#include <array>

#include "base/resource_localizer.h"
#include "platform/cp1250.h"

namespace kalvera {

namespace {

constexpr int kProgramTextCount = 5;
using Texts = std::array<const char*, kProgramTextCount>;

// clang-format off
// Czech, English, Slovak (UTF-8 here).
constexpr std::array<Texts, 3> kTexts = {{
    {{"&Otevřít program…", "Otevřít program", "Programy v Basicu", "Všechny soubory",
      "Nelze přečíst soubor"}},
    {{"&Open program…", "Open program", "BASIC programs", "All files",
      "Cannot read the file"}},
    {{"&Otvoriť program…", "Otvoriť program", "Programy v Basicu", "Všetky súbory",
      "Nedá sa prečítať súbor"}},
}};
// clang-format on

}  // namespace

std::string ProgramTextOf(ProgramText text) {
  // ProgramText values are the table indexes 0..4 and are passed unchecked. Any language base
  // other than the three gives an empty string.
  return TextOfLanguage(kTexts, static_cast<std::size_t>(text));
}

}  // namespace kalvera
