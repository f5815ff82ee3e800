#pragma once
// The program typed on the command line: its numbered lines in number order,
// kept as typed (Windows-1250), whether they parse or not, so that nothing
// typed is lost.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basic/basic_errors.h"
#include "basic/basic_program.h"

namespace kalvera::basic {

struct StoredLine {
  std::int64_t number = 0;
  std::string text;  // the whole line, its number first ("120 PRINT X")
};

class ProgramStore {
 public:
  // What Enter did with a typed line that starts with a number.
  struct Entered {
    std::int64_t number = 0;
    bool deleted = false;                // the number alone: that line was taken out
    ErrorKind error = ErrorKind::kNone;  // stored all the same; the error said at once
    std::string expected;                // what the parser expected, where it knows (Windows-1250)
  };
  // Stores the line in number order, replacing a line with that number; a
  // number alone deletes it. Throws BasicError for a number out of 1..999999999,
  // a line too long or a program grown past its limit; nothing changes then.
  Entered Enter(const std::string& typed);

  // The lines from..to (both included), in order.
  std::vector<StoredLine> List(std::int64_t from = 1, std::int64_t to = 999999999) const;
  // Line n as typed, its number first; nullopt when there is none.
  std::optional<std::string> Line(std::int64_t number) const;
  // Takes out the lines from..to; returns how many.
  std::size_t Delete(std::int64_t from, std::int64_t to);
  // Numbers the lines start, start+step, ... and makes every GOTO, GOSUB,
  // THEN, ELSE, ON ... GOTO/GOSUB and RESTORE target follow. Throws BasicError
  // (kLineNumberOutOfRange) and changes nothing when a number would pass 999999999.
  void Renumber(std::int64_t start = 10, std::int64_t step = 10);

  // The program as a file: its lines with LF, Windows-1250.
  std::string Source() const;
  // Replaces the program with the lines of a file's bytes (UTF-8 or
  // Windows-1250, LF or CR LF). Throws BasicError and keeps the program as it
  // was when the file is not a program.
  void Load(const std::string& file_bytes);
  // Compiles the whole program for RUN (throws BasicError naming the first bad line).
  std::shared_ptr<const CompiledProgram> Compile(const RunLimits& limits = {}) const;

  void Clear();
  std::size_t Count() const { return lines_.size(); }
  // Changed since the last MarkSaved (or Load or Clear).
  bool Changed() const { return changed_; }
  void MarkSaved() { changed_ = false; }

 private:
  std::map<std::int64_t, std::string> lines_;
  std::size_t bytes_ = 0;  // of Source(), held to the limit of a program file
  bool changed_ = false;
};

}  // namespace kalvera::basic
