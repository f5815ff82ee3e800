/*
 * Splits one line of BASIC text into tokens, keeping a single token of lookahead: Scan fills
 * current_, Peek shows it and Next hands it over before scanning the following one. Names are
 * upper-cased and looked up in a sorted keyword table. Numbers are converted through ParseNumber
 * and strings are cut between quotes. After REM, an apostrophe or DATA, the lexer stops tokenizing
 * so the parser can take the rest of the line as raw text, and Restart resumes tokenizing at a
 * position the parser gives back.
 */
#include "basic/lexer.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "basic/basic_errors.h"
#include "basic/number_format.h"

namespace kalvera::basic {

namespace {

struct Keyword {
  std::string_view name;
  Tok kind;
};

// Sorted by name, for a binary search.
constexpr std::array kKeywords = {
    Keyword{"AND", Tok::kAnd},
    Keyword{"BASE", Tok::kBase},
    Keyword{"BEEP", Tok::kBeep},
    Keyword{"CLICK", Tok::kClick},
    Keyword{"CLS", Tok::kCls},
    Keyword{"DATA", Tok::kData},
    Keyword{"DEF", Tok::kDef},
    Keyword{"DIM", Tok::kDim},
    Keyword{"ELSE", Tok::kElse},
    Keyword{"END", Tok::kEndKw},
    Keyword{"FOR", Tok::kFor},
    Keyword{"GO", Tok::kGo},
    Keyword{"GOSUB", Tok::kGosub},
    Keyword{"GOTO", Tok::kGoto},
    Keyword{"IF", Tok::kIf},
    Keyword{"INPUT", Tok::kInput},
    Keyword{"LET", Tok::kLet},
    Keyword{"MOD", Tok::kMod},
    Keyword{"NEXT", Tok::kNext},
    Keyword{"NOT", Tok::kNot},
    Keyword{"ON", Tok::kOn},
    Keyword{"OPTION", Tok::kOption},
    Keyword{"OR", Tok::kOr},
    Keyword{"PRINT", Tok::kPrint},
    Keyword{"RANDOMIZE", Tok::kRandomize},
    Keyword{"READ", Tok::kRead},
    Keyword{"REM", Tok::kRem},
    Keyword{"RESTORE", Tok::kRestore},
    Keyword{"RETURN", Tok::kReturn},
    Keyword{"SOUND", Tok::kSound},
    Keyword{"STEP", Tok::kStep},
    Keyword{"STOP", Tok::kStop},
    Keyword{"SUB", Tok::kSub},
    Keyword{"THEN", Tok::kThen},
    Keyword{"TO", Tok::kTo},
};

// Checked at compile time so that adding a keyword out of order breaks the build rather than the
// binary search in FindKeyword.
constexpr bool Sorted() {
  for (std::size_t i = 1; i < kKeywords.size(); ++i) {
    if (!(kKeywords[i - 1].name < kKeywords[i].name)) return false;
  }
  return true;
}
static_assert(Sorted());

// The keyword a name is, or nullptr. Most names are short variables that no
// keyword can be, so the length is looked at first.
const Keyword* FindKeyword(std::string_view name) {
  // The bounds match the table: the shortest keywords (GO, IF, ON, OR, TO) have 2 letters and
  // RANDOMIZE has 9, so a one-letter variable such as A is rejected without a search.
  if (name.size() < 2 || name.size() > 9) return nullptr;
  const auto it = std::lower_bound(kKeywords.begin(), kKeywords.end(), name,
                                   [](const Keyword& k, std::string_view n) { return k.name < n; });
  return it != kKeywords.end() && it->name == name ? &*it : nullptr;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The lexer keeps a reference to line, so the caller's string must outlive it. Scanning here makes
// Peek valid straight after construction.
Lexer::Lexer(const std::string& line, std::size_t position, std::int64_t line_number)
    : line_(line), position_(position), line_number_(line_number) {
  Scan();
}

Token Lexer::Next() {
  Token token = std::move(current_);
  // The kEnd put in place marks where the raw text begins, after its blanks. For "10 REM hi",
  // CurrentBegin then points at "hi".
  if (token.kind == Tok::kRem || token.kind == Tok::kApostrophe || token.kind == Tok::kData) {
    // What follows a remark or DATA is raw text, any character of the code
    // page: it is not read as tokens (the parser takes it from CurrentBegin).
    const std::size_t n = line_.size();
    while (position_ < n && (line_[position_] == ' ' || line_[position_] == '\t')) ++position_;
    current_ = Token{};
    current_.kind = Tok::kEnd;
    current_.begin = position_;
    return token;
  }
  Scan();
  return token;
}

void Lexer::Restart(std::size_t position) {
  position_ = position;
  Scan();
}

// Blanks are skipped before begin is recorded, so a token's begin is its first character. At the
// end of the line the token is kEnd, and every further Next returns kEnd again.
void Lexer::Scan() {
  const std::size_t n = line_.size();
  while (position_ < n && (line_[position_] == ' ' || line_[position_] == '\t')) ++position_;
  current_ = Token{};
  current_.begin = position_;
  if (position_ >= n) {
    current_.kind = Tok::kEnd;
    return;
  }
  const char c = line_[position_];
  // A word runs over letters and digits and is upper-cased, and only a whole word can be a
  // keyword: "print" gives kPrint, while "GOTO10" written without a space scans as one name. A "$"
  // is added only to non-keywords, so "A1$" becomes the name "A1$".
  if (IsLetter(c)) {
    std::size_t end = position_;
    std::string name;
    while (end < n && (IsLetter(line_[end]) || IsDigit(line_[end]))) {
      char u = line_[end];
      if (u >= 'a' && u <= 'z') u = static_cast<char>(u - 'a' + 'A');
      name += u;
      ++end;
    }
    if (const Keyword* keyword = FindKeyword(name)) {
      current_.kind = keyword->kind;
      current_.text = std::move(name);
      position_ = end;
      return;
    }
    if (end < n && line_[end] == '$') {
      name += '$';
      ++end;
    }
    current_.kind = Tok::kName;
    current_.text = std::move(name);
    position_ = end;
    return;
  }
  // A point starts a number only when a digit follows it, so ".5" is a number and a lone "." falls
  // through to the error in the switch.
  if (IsDigit(c) || (c == '.' && position_ + 1 < n && IsDigit(line_[position_ + 1]))) {
    std::size_t end = position_;
    while (end < n && IsDigit(line_[end])) ++end;
    if (end < n && line_[end] == '.') {
      ++end;
      while (end < n && IsDigit(line_[end])) ++end;
    }
    // The exponent is taken only when digits follow it. In "2E+", the number is "2" and the "E" is
    // then read as a name.
    if (end < n && (line_[end] == 'E' || line_[end] == 'e')) {
      std::size_t k = end + 1;
      if (k < n && (line_[k] == '+' || line_[k] == '-')) ++k;
      if (k < n && IsDigit(line_[k])) {
        while (k < n && IsDigit(line_[k])) ++k;
        end = k;
      }
    }
    current_.kind = Tok::kNumber;
    current_.text = line_.substr(position_, end - position_);
    // The text always has a number's shape here, so ParseNumber's result is not checked. A value
    // too large sets overflow and is kept as the largest double.
    ParseNumber(current_.text, current_.number, current_.overflow);
    position_ = end;
    return;
  }
  if (c == '"') {
    // There is no escape for a quote inside a string: the next quote closes it. A missing closing
    // quote is a syntax error for the whole line.
    const std::size_t close = line_.find('"', position_ + 1);
    if (close == std::string::npos) throw BasicError(ErrorKind::kSyntax, line_number_);
    current_.kind = Tok::kString;
    current_.text = line_.substr(position_ + 1, close - position_ - 1);
    position_ = close + 1;
    return;
  }
  // The position is advanced before the switch, so every one-character token is consumed here. The
  // two-character operators "<=", "<>" and ">=" advance once more.
  ++position_;
  const char next = position_ < n ? line_[position_] : '\0';
  switch (c) {
    case '+':
      current_.kind = Tok::kPlus;
      return;
    case '-':
      current_.kind = Tok::kMinus;
      return;
    case '*':
      current_.kind = Tok::kStar;
      return;
    case '/':
      current_.kind = Tok::kSlash;
      return;
    case '^':
      current_.kind = Tok::kCaret;
      return;
    case '\\':
      current_.kind = Tok::kBackslash;
      return;
    case '(':
      current_.kind = Tok::kLParen;
      return;
    case ')':
      current_.kind = Tok::kRParen;
      return;
    case ',':
      current_.kind = Tok::kComma;
      return;
    case ';':
      current_.kind = Tok::kSemicolon;
      return;
    case ':':
      current_.kind = Tok::kColon;
      return;
    case '=':
      current_.kind = Tok::kEqual;
      return;
    case '\'':
      current_.kind = Tok::kApostrophe;
      return;
    case '?':
      current_.kind = Tok::kQuestion;
      return;
    case '<':
      if (next == '=') {
        ++position_;
        current_.kind = Tok::kLessEqual;
      } else if (next == '>') {
        ++position_;
        current_.kind = Tok::kNotEqual;
      } else {
        current_.kind = Tok::kLess;
      }
      return;
    case '>':
      if (next == '=') {
        ++position_;
        current_.kind = Tok::kGreaterEqual;
      } else {
        current_.kind = Tok::kGreater;
      }
      return;
    default:
      // Any other character, such as "#" or "&", starts no token.
      throw BasicError(ErrorKind::kSyntax, line_number_);
  }
}

}  // namespace kalvera::basic
