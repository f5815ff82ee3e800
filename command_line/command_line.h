#pragma once
// The talking command line: a line typed and edited by ear (each key named,
// the caret's character said), then, on Enter, a numbered line stored in the
// program, or a command (RUN, LIST, EDIT, NEW, DELETE, RENUM, SAVE, LOAD,
// FILES, CONT) or a statement run at once. The program and the variables stay
// from one session to the next.
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basic/basic_session.h"
#include "basic/program_store.h"
#include "command_line/line_editor.h"
#include "host/host.h"

namespace kalvera {

class CommandLine final : public InputLineHost {
 public:
  enum class End {
    kLeft,       // Escape on an empty line, or Leave
    kStartGame,  // Ctrl+S: the built-in game is to start
  };

  CommandLine();
  ~CommandLine() override;
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // One session: the ready word, then lines until it ends. The caller has
  // done Start's steps (the runtime reset, the commands disabled).
  End Run();
  // Ends a waiting session as Escape on an empty line would (the menu item).
  void Leave();
  bool Active() const { return active_; }

  basic::ProgramStore& Program() { return store_; }
  LineEditor& Editor() { return editor_; }

  void PlaceInputCaret(int position) override;

 private:
  // Takes the next key from the latch; "" when the session is to end.
  std::string NextKey();
  // One key at the prompt; false when it ends the session.
  bool Key(const std::string& key);
  void Type(const std::string& typed);
  void SayCaret(std::optional<char> under_caret);
  void SayWholeLine();
  // The input line on its screen row, the cursor on the caret, the outlets told.
  void ShowLine();
  // Writes the whole typed line on the screen, wrapped, and moves below it.
  void CommitLine(const std::string& text);
  void Enter();
  void EnterNumberedLine(const std::string& text);
  // A command, or else a statement run at once.
  void Execute(const std::string& text);
  void Print(const std::string& text);
  void PrintReady();

  void RunCommand(std::int64_t from_line);
  void Continue();
  void Immediate(const std::string& statements);
  void List(std::int64_t from, std::int64_t to);
  void EditLine(std::int64_t number);
  void New();
  void Delete(std::int64_t from, std::int64_t to);
  void Renumber(std::int64_t start, std::int64_t step);
  void Save(const std::string& name);
  void Load(const std::string& name);
  void Files();
  // The program compiled, kept until it changes; nullptr with the error
  // printed when it does not compile (or when print_error is false, silently).
  std::shared_ptr<const basic::CompiledProgram> Compiled(bool print_error);
  void ProgramChanged();
  // Asks a yes or no question; true for the yes key.
  bool AskYes(const std::string& question);
  // True when a key came since `before`: a listing stops.
  bool KeyCameSince(std::bitset<256>& before) const;
  // Prints the lines one by one until a key comes; that key types nothing.
  void PrintUntilAKey(const std::vector<std::string>& lines);

  basic::ProgramStore store_;
  basic::BasicSession session_;
  std::shared_ptr<const basic::CompiledProgram> compiled_;
  LineEditor editor_;
  int row_ = 0;             // the input line's screen row
  bool line_open_ = false;  // the input line is on the screen, row_ its row
  bool active_ = false;
  bool leave_ = false;
};

// The command line of the process: its program stays while the window lives.
CommandLine& TheCommandLine();

}  // namespace kalvera
