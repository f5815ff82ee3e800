#pragma once
// The 24 lines of the machine's text screen, as PRINT and the review see them.
// The main window shows them in its memo; without a window a plain list serves.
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

// The screen in use, the host's screen part (host/host.h): the main window's
// memo once it exists, a plain list until then.
ScreenLines& Screen();

}  // namespace kalvera
