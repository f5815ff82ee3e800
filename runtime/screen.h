#pragma once
// The screen cursor and PRINT.
#include <cstdint>
#include <string>

namespace kalvera {

class tscrcursor {
 public:
  tscrcursor() = default;
  void setcol(std::uint8_t value) { col = value; }
  void setrow(std::uint8_t value) { row = value; }
  std::uint8_t getcol() const { return col; }
  std::uint8_t getrow() const { return row; }

 private:
  std::uint8_t col = 0;  // 0..80; 80 means the line is full
  std::uint8_t row = 0;  // 0..23
};

// The screen cursor and PRINT's separator, parts of the machine's state.
extern tscrcursor& scrcursor;
extern std::uint8_t& PrintSeparator;

// Writes the text at the cursor (wrapping, scrolling, moving by the
// separator: 0 new line, 1 stay, 2 next tab zone), then hands it to the
// outlets: speech says it (see SpokenFormOf) and returns when it was said.
void PRINT(const std::string& text, std::uint8_t separator);
// The writing step of PRINT, without speech; uses PrintSeparator.
void ScreenWrite(std::string text);
// Moves to column 0 of the next line, scrolling below the last one.
void NextLine();

// How speech says a printed text: the number of 300 ms pauses for its leading run of
// ". , ; ?" and the text that is then spoken ("" speaks nothing).
struct SpokenForm {
  int pause_count = 0;
  std::string text;
};
SpokenForm SpokenFormOf(const std::string& text);
inline constexpr int kPunctuationPauseMs = 300;

}  // namespace kalvera
