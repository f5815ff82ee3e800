#pragma once
// The errors of the machine's BASIC and their messages in the interface
// language ("Chyba syntaxe na řádku 120").
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kalvera::basic {

enum class ErrorKind {
  kNone,
  // The program cannot be read.
  kNotAProgram,  // empty, binary, or no numbered line
  kLineWithoutNumber,
  kLineNumberTwice,
  kLineNumberOutOfRange,  // not 1..999999999
  kLineTooLong,
  kCharacterOutsideCodePage,  // a character Windows-1250 has not
  kSyntax,
  kUndefinedLine,  // GOTO, GOSUB, THEN to a line that is not there
  kExpressionTooDeep,
  kProgramTooLarge,
  // Running.
  kTypeMismatch,
  kDivisionByZero,
  kOverflow,
  kZeroToNegativePower,
  kNegativeSquareRoot,
  kLogOfNonPositive,
  kTabBelowOne,
  kSubscriptOutOfRange,
  kArrayTooLarge,
  kArrayDimensionedTwice,
  kReturnWithoutGosub,
  kNextWithoutFor,
  kForWithoutNext,
  kOutOfData,
  kIllegalFunctionCall,  // an argument a function cannot take (CHR$(300), ...)
  kOnIndexOutOfRange,
  kGosubTooDeep,
  kForTooDeep,
  kStringTooLong,
  kEndOfInput,  // INPUT or INKEY$ with no input left (kalvera-basic)
  kUndefinedFunction,
  kStepLimit,  // the run's step limit (fuzzing)
  kOutOfMemory,
  kBadInput,                   // INPUT: not a number, too few or too many values (asks again)
  kNegativeToFractionalPower,  // (-8)^0.5
  kFunctionTooDeep,            // DEF FN calling itself without end
  // The user's program files (SAVE, LOAD).
  kFileNotFound,
  kFileNotRead,
  kFileNotWritten,
  kFileTooLarge,
};

// An error with the line it belongs to (0 when none).
class BasicError : public std::runtime_error {
 public:
  BasicError(ErrorKind kind, std::int64_t line);
  ErrorKind kind() const { return kind_; }
  std::int64_t line() const { return line_; }

 private:
  ErrorKind kind_;
  std::int64_t line_;
};

// The error's name in the interface language (Windows-1250): "Chyba syntaxe".
std::string ErrorName(ErrorKind kind);
// "Chyba syntaxe na řádku 120" (without a line when it is 0).
std::string ErrorMessage(ErrorKind kind, std::int64_t line);
// "Přerušeno na řádku 10".
std::string InterruptedMessage(std::int64_t line);

}  // namespace kalvera::basic
