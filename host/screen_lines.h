#pragma once
// The 24 lines of the machine's text screen, as PRINT and the review see them.
// They are the machine's own state (MachineScreen); the main window's memo is
// an outlet that shows them, and tests put recorders in their place.
#include <string>
#include <vector>

namespace kalvera {

inline constexpr int kScreenRows = 24;
inline constexpr int kScreenColumns = 80;

class ScreenLines {
 public:
  virtual ~ScreenLines() = default;
  virtual int Count() const = 0;
  // Windows-1250 text of line i; "" past the last line.
  virtual std::string Line(int i) const = 0;
  virtual void SetLine(int i, const std::string& text) = 0;
  virtual void DeleteLine(int i) = 0;
  virtual void AppendLine(const std::string& text) = 0;
  virtual void Clear() = 0;
  // The whole screen as one text: every line followed by CR LF.
  std::string Text() const;
  // Empties the screen and gives it its 24 empty lines.
  void Reset();
};

class VectorScreenLines final : public ScreenLines {
 public:
  int Count() const override { return static_cast<int>(lines_.size()); }
  std::string Line(int i) const override;
  void SetLine(int i, const std::string& text) override;
  void DeleteLine(int i) override;
  void AppendLine(const std::string& text) override { lines_.push_back(text); }
  void Clear() override { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

// The machine's screen: its lines, and every change told to the outlets.
class MachineScreen final : public ScreenLines {
 public:
  // Its 24 empty lines, told to nobody: no outlet exists yet.
  MachineScreen() { lines_.Reset(); }
  int Count() const override { return lines_.Count(); }
  std::string Line(int i) const override { return lines_.Line(i); }
  void SetLine(int i, const std::string& text) override;
  void DeleteLine(int i) override;
  void AppendLine(const std::string& text) override;
  void Clear() override;

 private:
  VectorScreenLines lines_;
};

// The screen in use, the host's screen part (host/host.h): the machine's
// screen unless a test put another one in its place.
ScreenLines& Screen();

}  // namespace kalvera
