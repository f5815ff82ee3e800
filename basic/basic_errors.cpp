/*
 * Supplies the texts of BASIC errors in the interface language and the exception that carries an
 * error kind and a line. ErrorName looks a kind up in a table of Czech, English and Slovak texts.
 * Pick chooses the language from LanguageBase and converts the UTF-8 literal to Windows-1250.
 * WithLine appends a localized line suffix unless the line is 0. Unlike the interface tables, any
 * base other than English or Slovak falls back to Czech here.
 */
#include "basic/basic_errors.h"

#include <array>

#include "base/resource_localizer.h"
#include "platform/cp1250.h"

namespace kalvera::basic {

namespace {

// One row per error kind, holding its three translations. The lookup matches on kind, so row order
// is free, and a kind without a row gets the generic name.
struct ErrorTexts {
  ErrorKind kind;
  const char* czech;
  const char* english;
  const char* slovak;
};

// UTF-8 here; converted to Windows-1250 when asked for.
constexpr std::array kTexts = {
    ErrorTexts{ErrorKind::kNone, "Bez chyby", "No error", "Bez chyby"},
    ErrorTexts{ErrorKind::kNotAProgram, "Soubor není program", "The file is not a program", "Súbor nie je program"},
    ErrorTexts{ErrorKind::kLineWithoutNumber, "Řádek bez čísla", "Line without a number", "Riadok bez čísla"},
    ErrorTexts{ErrorKind::kLineNumberTwice, "Číslo řádku podruhé", "Line number used twice", "Číslo riadku druhýkrát"},
    ErrorTexts{ErrorKind::kLineNumberOutOfRange, "Číslo řádku mimo rozsah", "Line number out of range",
               "Číslo riadku mimo rozsahu"},
    ErrorTexts{ErrorKind::kLineTooLong, "Příliš dlouhý řádek", "Line too long", "Príliš dlhý riadok"},
    ErrorTexts{ErrorKind::kCharacterOutsideCodePage, "Znak mimo kódovou stránku", "Character outside the code page",
               "Znak mimo kódovej stránky"},
    ErrorTexts{ErrorKind::kSyntax, "Chyba syntaxe", "Syntax error", "Chyba syntaxe"},
    ErrorTexts{ErrorKind::kUndefinedLine, "Neexistující řádek", "Undefined line", "Neexistujúci riadok"},
    ErrorTexts{ErrorKind::kExpressionTooDeep, "Příliš složitý výraz", "Expression too complex", "Príliš zložitý výraz"},
    ErrorTexts{ErrorKind::kProgramTooLarge, "Příliš velký program", "Program too large", "Príliš veľký program"},
    ErrorTexts{ErrorKind::kTypeMismatch, "Nesouhlasí typ", "Type mismatch", "Nesúhlasí typ"},
    ErrorTexts{ErrorKind::kDivisionByZero, "Dělení nulou", "Division by zero", "Delenie nulou"},
    ErrorTexts{ErrorKind::kOverflow, "Přetečení", "Overflow", "Pretečenie"},
    ErrorTexts{ErrorKind::kZeroToNegativePower, "Nula na záporný exponent", "Zero to a negative power",
               "Nula na záporný exponent"},
    ErrorTexts{ErrorKind::kNegativeSquareRoot, "Odmocnina ze záporného čísla", "Square root of a negative number",
               "Odmocnina zo záporného čísla"},
    ErrorTexts{ErrorKind::kLogOfNonPositive, "Logaritmus nekladného čísla", "Logarithm of a number not above zero",
               "Logaritmus nekladného čísla"},
    ErrorTexts{ErrorKind::kTabBelowOne, "TAB menší než 1", "TAB below 1", "TAB menší ako 1"},
    ErrorTexts{ErrorKind::kSubscriptOutOfRange, "Index mimo rozsah", "Subscript out of range", "Index mimo rozsahu"},
    ErrorTexts{ErrorKind::kArrayTooLarge, "Příliš velké pole", "Array too large", "Príliš veľké pole"},
    ErrorTexts{ErrorKind::kArrayDimensionedTwice, "Pole rozměřeno podruhé", "Array dimensioned twice",
               "Pole rozmerané druhýkrát"},
    ErrorTexts{ErrorKind::kReturnWithoutGosub, "RETURN bez GOSUB", "RETURN without GOSUB", "RETURN bez GOSUB"},
    ErrorTexts{ErrorKind::kNextWithoutFor, "NEXT bez FOR", "NEXT without FOR", "NEXT bez FOR"},
    ErrorTexts{ErrorKind::kForWithoutNext, "FOR bez NEXT", "FOR without NEXT", "FOR bez NEXT"},
    ErrorTexts{ErrorKind::kOutOfData, "Došla data", "Out of data", "Došli dáta"},
    ErrorTexts{ErrorKind::kIllegalFunctionCall, "Nepřípustný argument funkce", "Illegal function argument",
               "Neprípustný argument funkcie"},
    ErrorTexts{ErrorKind::kOnIndexOutOfRange, "Index ON mimo rozsah", "ON index out of range", "Index ON mimo rozsahu"},
    ErrorTexts{ErrorKind::kGosubTooDeep, "Příliš mnoho vnořených GOSUB", "GOSUB nested too deep",
               "Príliš veľa vnorených GOSUB"},
    ErrorTexts{ErrorKind::kForTooDeep, "Příliš mnoho vnořených FOR", "FOR nested too deep",
               "Príliš veľa vnorených FOR"},
    ErrorTexts{ErrorKind::kStringTooLong, "Příliš dlouhý řetězec", "String too long", "Príliš dlhý reťazec"},
    ErrorTexts{ErrorKind::kEndOfInput, "Konec vstupu", "End of input", "Koniec vstupu"},
    ErrorTexts{ErrorKind::kUndefinedFunction, "Nedefinovaná funkce", "Undefined function", "Nedefinovaná funkcia"},
    ErrorTexts{ErrorKind::kStepLimit, "Překročen počet kroků", "Step limit reached", "Prekročený počet krokov"},
    ErrorTexts{ErrorKind::kOutOfMemory, "Nedostatek paměti", "Out of memory", "Nedostatok pamäte"},
    ErrorTexts{ErrorKind::kBadInput, "Chybný vstup, zadejte znovu", "Bad input, type it again",
               "Chybný vstup, zadajte znova"},
    ErrorTexts{ErrorKind::kNegativeToFractionalPower, "Záporné číslo na neceločíselný exponent",
               "Negative number to a fractional power", "Záporné číslo na neceločíselný exponent"},
    ErrorTexts{ErrorKind::kFunctionTooDeep, "Příliš mnoho vnořených volání funkce", "Function calls nested too deep",
               "Príliš veľa vnorených volaní funkcie"},
    ErrorTexts{ErrorKind::kFileNotFound, "Soubor nenalezen", "File not found", "Súbor sa nenašiel"},
    ErrorTexts{ErrorKind::kFileNotRead, "Soubor nelze přečíst", "The file cannot be read", "Súbor sa nedá prečítať"},
    ErrorTexts{ErrorKind::kFileNotWritten, "Soubor nelze zapsat", "The file cannot be written",
               "Súbor sa nedá zapísať"},
    ErrorTexts{ErrorKind::kFileTooLarge, "Příliš velký soubor", "File too large", "Príliš veľký súbor"},
};

// 0 Czech, 1 English, 2 Slovak; Czech for anything else.
int LanguageIndex() {
  // The comparison is for equality only, so a base such as 2001 counts as Czech.
  if (LanguageBase == kEnglishLanguage) return 1;
  if (LanguageBase == kSlovakLanguage) return 2;
  return 0;
}

std::string Pick(const char* czech, const char* english, const char* slovak) {
  const int language = LanguageIndex();
  // 1 picks English, 2 Slovak, and anything else Czech; the chosen literal is converted afresh on
  // each call.
  return Utf8ToCp1250(language == 1 ? english : language == 2 ? slovak : czech);
}

std::string WithLine(std::string text, std::int64_t line) {
  if (line == 0) return text;
  return text + Pick(" na řádku ", " in line ", " na riadku ") + std::to_string(line);
}

}  // namespace

BasicError::BasicError(ErrorKind kind, std::int64_t line)
    : std::runtime_error("BASIC error " + std::to_string(static_cast<int>(kind)) + " in line " + std::to_string(line)),
      kind_(kind),
      line_(line) {}

std::string ErrorName(ErrorKind kind) {
  // Linear search in table order; the first row with a matching kind is used.
  for (const auto& texts : kTexts) {
    if (texts.kind == kind) return Pick(texts.czech, texts.english, texts.slovak);
  }
  // A kind with no row, such as a value cast from an int outside the enum, gets the generic
  // "Error" in the chosen language.
  return Pick("Chyba", "Error", "Chyba");
}

// The name and the line suffix are picked in the same language, since both go through Pick.
std::string ErrorMessage(ErrorKind kind, std::int64_t line) { return WithLine(ErrorName(kind), line); }

std::string InterruptedMessage(std::int64_t line) {
  return WithLine(Pick("Přerušeno", "Interrupted", "Prerušené"), line);
}

}  // namespace kalvera::basic
