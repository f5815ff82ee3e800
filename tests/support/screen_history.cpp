/*
 * Wraps the shown screen and passes every edit on to it, while keeping each line deleted from the
 * top. It is the host's screen until it is destroyed. Keys and other notes are stored with the
 * number of lines reached when they happened. Transcript merges the scrolled-off and current
 * lines, cut at the cursor, and puts each note before the line it was taken at.
 */
#include "screen_history.h"

#include "host/host.h"
#include "platform/cp1250.h"
#include "runtime/screen.h"

namespace kalvera {

namespace {
// Trailing spaces are stripped; an all-space line becomes empty. The result is converted from
// CP1250 to UTF-8.
std::string Unpadded(const std::string& line) {
  const std::size_t end = line.find_last_not_of(' ');
  return Cp1250ToUtf8(end == std::string::npos ? std::string() : line.substr(0, end + 1));
}
}  // namespace

ScreenHistory::ScreenHistory(ScreenLines& shown) : shown_(shown), previous_(TheHost().screen.Install(this)) {}

ScreenHistory::~ScreenHistory() { TheHost().screen.Install(previous_); }

void ScreenHistory::DeleteLine(int i) {
  // Only deleting the top line counts as scrolling. A line deleted elsewhere is not kept.
  if (i == 0 && Count() > 0) scrolled_off_.push_back(shown_.Line(0));
  shown_.DeleteLine(i);
}

// Clearing also drops the scrolled-off lines and the notes, so the transcript starts over.
void ScreenHistory::Clear() {
  scrolled_off_.clear();
  noted_.clear();
  shown_.Clear();
}

std::size_t ScreenHistory::LinesSoFar() const {
  // The cursor's line counts once something stands on it.
  const int row = scrcursor.getrow();
  const bool started = scrcursor.getcol() > 0;
  // With 3 lines scrolled off and the cursor at row 2, column 0, this gives 5. At column 4 it
  // gives 6.
  return scrolled_off_.size() + static_cast<std::size_t>(row) + (started ? 1 : 0);
}

void ScreenHistory::NoteKey(const std::string& label) { Note("> " + label); }

void ScreenHistory::Note(const std::string& line) { noted_.push_back({LinesSoFar(), line}); }

std::vector<std::string> ScreenHistory::Transcript() const {
  std::vector<std::string> lines;
  for (const std::string& line : scrolled_off_) lines.push_back(Unpadded(line));
  for (int i = 0; i < Count(); ++i) lines.push_back(Unpadded(Line(i)));
  // Blank rows below the cursor are dropped. If there are fewer lines than the count, empty ones
  // are added.
  lines.resize(LinesSoFar());
  std::vector<std::string> transcript;
  auto noted = noted_.begin();
  // The loop runs one past the last line so that notes taken after it still appear.
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    for (; noted != noted_.end() && noted->at_line == i; ++noted) transcript.push_back(noted->line);
    if (i < lines.size()) transcript.push_back(lines[i]);
  }
  return transcript;
}

}  // namespace kalvera
