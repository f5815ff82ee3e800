/*
 * Gives the command line's messages in the current language. kTexts holds one row per language,
 * each with kTextCount strings in the order of the CommandLineText enum. CommandLineTextOf picks a
 * string through TextOfLanguage and fills its placeholder. A new message needs an enum value, a
 * larger kTextCount and a string at the same place in every row.
 */
#include "command_line/command_line_texts.h"

#include <array>

#include "base/resource_localizer.h"
#include "platform/cp1250.h"

namespace kalvera {

namespace {

// Must equal the number of CommandLineText values, 17, so each value indexes its own string.
constexpr int kTextCount = 17;
using Texts = std::array<const char*, kTextCount>;

// clang-format off
// Czech, English, Slovak (UTF-8 here).
constexpr std::array<Texts, 3> kTexts = {{
    {{"Pří&kazový řádek", "Připraven", "konec řádku", "Řádek by byl příliš dlouhý, nic nebylo vloženo.",
      "Program není uložen. Opravdu ho smazat? Stiskni A pro ano.", "a", "Uloženo: %1", "Načteno: %1",
      "Řádek %1 neexistuje.", "Neplatné jméno souboru.", "Programy ve složce %1:", "Ve složce %1 nejsou žádné programy.",
      "Není v čem pokračovat.", "Smazáno řádků: %1", "Přečíslováno.", "Program je prázdný.", "očekáváno %1"}},
    {{"&Command line", "Ready", "end of line", "The line would be too long; nothing was inserted.",
      "The program is not saved. Erase it? Press Y for yes.", "y", "Saved: %1", "Loaded: %1",
      "There is no line %1.", "Not a valid file name.", "Programs in the folder %1:", "There are no programs in the folder %1.",
      "There is nothing to continue.", "Lines deleted: %1", "Renumbered.", "The program is empty.", "expected %1"}},
    {{"Prí&kazový riadok", "Pripravený", "koniec riadku", "Riadok by bol príliš dlhý, nič nebolo vložené.",
      "Program nie je uložený. Naozaj ho vymazať? Stlač A pre áno.", "a", "Uložené: %1", "Načítané: %1",
      "Riadok %1 neexistuje.", "Neplatný názov súboru.", "Programy v priečinku %1:", "V priečinku %1 nie sú žiadne programy.",
      "Nie je v čom pokračovať.", "Vymazané riadky: %1", "Prečíslované.", "Program je prázdny.", "očakávané %1"}},
}};
// clang-format on

}  // namespace

std::string CommandLineTextOf(CommandLineText text, const std::string& argument) {
  std::string result = TextOfLanguage(kTexts, static_cast<std::size_t>(text));
  // Only the first "%1" is replaced, and a "%1" inside the argument is not replaced again. For
  // example, kSaved with "GAME" gives "Saved: GAME" in English. A text without "%1" ignores the
  // argument.
  const std::size_t at = result.find("%1");
  if (at != std::string::npos) result.replace(at, 2, argument);
  return result;
}

}  // namespace kalvera
