#pragma once
// Every line the screen has shown, also those scrolled off the top, with the
// keys typed between them: the transcript of a session at the machine.
#include <string>
#include <vector>

#include "host/screen_lines.h"

namespace kalvera {

class ScreenHistory final : public ScreenLines {
 public:
  // Shows everything on shown (the main window's memo, or a plain screen) and
  // is the host's screen while it lives.
  explicit ScreenHistory(ScreenLines& shown);
  ~ScreenHistory() override;
  ScreenHistory(const ScreenHistory&) = delete;
  ScreenHistory& operator=(const ScreenHistory&) = delete;

  int Count() const override { return shown_.Count(); }
  std::string Line(int i) const override { return shown_.Line(i); }
  void SetLine(int i, const std::string& text) override { shown_.SetLine(i, text); }
  void DeleteLine(int i) override;
  void AppendLine(const std::string& text) override { shown_.AppendLine(text); }
  void Clear() override;

  // Notes a key (its label) at the point the screen has reached.
  void NoteKey(const std::string& label);
  // Notes any other event (a chord heard) there, as a line of its own.
  void Note(const std::string& line);
  // The lines so far in UTF-8 without their padding spaces, up to the cursor's
  // line, with "> label" for each noted key and each noted line.
  std::vector<std::string> Transcript() const;

 private:
  std::size_t LinesSoFar() const;
  ScreenLines& shown_;
  ScreenLines* previous_;
  std::vector<std::string> scrolled_off_;
  struct Noted {
    std::size_t at_line = 0;
    std::string line;
  };
  std::vector<Noted> noted_;
};

}  // namespace kalvera
