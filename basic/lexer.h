#pragma once
// The tokens of one line of the machine's BASIC.
#include <cstdint>
#include <string>

namespace kalvera::basic {

enum class Tok {
  kEnd,  // end of the line
  kNumber,
  kString,
  kName,  // a variable or function name, upper case, "$" kept: "A", "NAME$", "FNA"
  // Punctuation.
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kCaret,
  kBackslash,
  kLParen,
  kRParen,
  kComma,
  kSemicolon,
  kColon,
  kEqual,
  kLess,
  kGreater,
  kLessEqual,
  kGreaterEqual,
  kNotEqual,
  kApostrophe,
  kQuestion,
  // Keywords.
  kPrint,
  kLet,
  kInput,
  kRead,
  kData,
  kRestore,
  kIf,
  kThen,
  kElse,
  kGoto,
  kGo,
  kTo,
  kGosub,
  kSub,
  kReturn,
  kOn,
  kFor,
  kStep,
  kNext,
  kDim,
  kOption,
  kBase,
  kDef,
  kRandomize,
  kStop,
  kEndKw,
  kRem,
  kAnd,
  kOr,
  kNot,
  kMod,
  kCls,
  kBeep,
  kClick,
  kSound,
};

struct Token {
  Tok kind = Tok::kEnd;
  double number = 0;
  bool overflow = false;  // kNumber: too large, taken as the largest number
  std::string text;       // kName: the name; kString: the text; kNumber: as written
  std::size_t begin = 0;  // where it starts in the line
};

// Reads the tokens of one line from a position on. Throws BasicError
// (kSyntax) for a character that starts no token, an unclosed string.
class Lexer {
 public:
  Lexer(const std::string& line, std::size_t position, std::int64_t line_number);

  const Token& Peek() const { return current_; }
  Token Next();
  // The text from the current token to the end of the line (REM, DATA).
  std::size_t CurrentBegin() const { return current_.begin; }
  // Continues reading at a position (after DATA's items were read raw).
  void Restart(std::size_t position);
  const std::string& line() const { return line_; }
  std::int64_t line_number() const { return line_number_; }

 private:
  void Scan();

  const std::string& line_;
  std::size_t position_;
  std::int64_t line_number_;
  Token current_;
};

}  // namespace kalvera::basic
