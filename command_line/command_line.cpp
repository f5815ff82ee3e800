/*
 * Runs the talking prompt. Run installs the object as the host's input line, then loops: it shows
 * the line, takes a key from the shared KeyBuffer latch and dispatches it through Key, until
 * Escape on an empty line, Leave or Ctrl+S ends the session. Keys edit the LineEditor and are
 * spoken. Enter writes the text to the screen, then hands it to the ProgramStore as a numbered
 * line or to Execute, which parses the commands and runs anything else as an immediate statement.
 * The compiled program is cached in compiled_ and dropped by ProgramChanged whenever the stored
 * lines change. BASIC and file errors are caught in Enter and printed, so the session keeps going.
 */
#include "command_line/command_line.h"

#include <cctype>
#include <exception>
#include <stdexcept>

#include "base/resource_localizer.h"
#include "basic/basic_errors.h"
#include "basic/program_files.h"
#include "basic/runtime_machine.h"
#include "command_line/command_line_texts.h"
#include "input/key_mapping.h"
#include "input/key_state.h"
#include "platform/cp1250.h"
#include "platform/message_pump.h"
#include "runtime/machine_state.h"
#include "runtime/screen.h"
#include "runtime/sound_statements.h"
#include "speech/key_names.h"
#include "speech/speech_output.h"

namespace kalvera {

namespace {

// The machine's key codes at the prompt (input/key_handlers.cpp).
constexpr char kHomeKey = 1;
constexpr char kEndKey = 5;
constexpr char kBackspaceKey = 8;
constexpr char kShiftBackspaceKey = 25;
constexpr char kEnterKey = 13;
constexpr char kCtrlSKey = 19;
constexpr char kEscapeKey = 27;
// Arrow codes lie above 128, where Windows-1250 letters also lie, so IsArrow checks the held key
// as well as the byte.
constexpr unsigned char kLeftCode = 128 + 4;
constexpr unsigned char kRightCode = 128 + 8;
constexpr unsigned char kShiftUpCode = 128 + 1 + 16;

// A line stored: a short tone instead of words, so that typing a program is fast.
constexpr double kStoredToneHz = 880;
constexpr double kStoredToneMs = 50;
constexpr double kToneWaveSet = 3;
constexpr double kCapitalToneHz = 2000;
constexpr double kCapitalToneMs = 20;

// The range LIST and DELETE take when no bound is given.
constexpr std::int64_t kFirstLine = 1;
constexpr std::int64_t kLastLine = 999999999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A byte that the arrows' codes 129..191 share with letters of Windows-1250
// (š is 154, Shift+Right+Down): it is an arrow only while that arrow is held,
// since the arrow's code leaves the latch when its key comes up.
bool IsArrow(const std::string& key, unsigned char code, int virtual_key) {
  // Only a one-byte key counts as an arrow; any other byte falls through to Key's switch or to
  // Type.
  return key.size() == 1 && static_cast<unsigned char>(key[0]) == code && KeyHeld(virtual_key);
}

// Control codes and DEL are dropped; bytes 128..255 pass, so Windows-1250 letters can be typed.
bool IsTypedCharacter(unsigned char c) { return c >= 32 && c != 127; }

// Returns a copy starting at the first non-space at or after `from`; `from` must not pass the end
// of text.
std::string SkipSpaces(const std::string& text, std::size_t from = 0) {
  while (from < text.size() && text[from] == ' ') ++from;
  return text.substr(from);
}

// A line number at the start of text; the rest after it.
std::optional<std::int64_t> ReadNumber(std::string& text) {
  // At most 10 digits are taken, so std::stoll cannot overflow. For example, "  120 - 200" gives
  // 120 and leaves "- 200" in text. Eleven or more digits give nullopt.
  text = SkipSpaces(text);
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  if (digits == 0 || digits > 10) return std::nullopt;
  const std::int64_t number = std::stoll(text.substr(0, digits));
  text = SkipSpaces(text, digits);
  return number;
}

// The arguments of LIST and DELETE: "", "n", "n-m", "n-", "-m".
bool ReadRange(std::string text, std::int64_t& from, std::int64_t& to) {
  from = kFirstLine;
  to = kLastLine;
  text = SkipSpaces(text);
  if (text.empty()) return true;
  if (text[0] != '-') {
    const auto first = ReadNumber(text);
    if (!first) return false;
    from = *first;
    if (text.empty()) {
      to = from;
      return true;
    }
    if (text[0] != '-') return false;
  }
  // Both paths reach here with text starting at the '-', which is skipped.
  text = SkipSpaces(text, 1);
  if (text.empty()) return true;
  const auto last = ReadNumber(text);
  if (!last || !text.empty()) return false;
  to = *last;
  return true;
}

// The name after SAVE or LOAD, its quotes taken off (the closing one may be missing).
std::string FileNameArgument(std::string text) {
  text = SkipSpaces(text);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text.front() == '"') {
    text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
  }
  return text;
}

std::string Syntax() { return basic::ErrorMessage(basic::ErrorKind::kSyntax, 0); }

void SayCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // A capital letter gets a short high tone before its name, so it can be told from the small one.
  if (IsCapitalLetter(byte)) SOUND({kCapitalToneHz}, kCapitalToneMs, 1);
  const std::string& name = KeyName(byte);
  SpeakNoWait(name.empty() ? std::string(1, c) : name);
}

}  // namespace

CommandLine::CommandLine() = default;

// Removes the object from the host in case a session is still installed when it is destroyed.
CommandLine::~CommandLine() { TheHost().input_line.Remove(this); }

CommandLine::End CommandLine::Run() {
  active_ = true;
  leave_ = false;
  TheHost().input_line.Install(this);
  // The guard runs on every return from the loop, so the host and its outlets always learn that
  // the line closed.
  struct Ended {
    CommandLine& line;
    ~Ended() {
      line.active_ = false;
      TheHost().input_line.Remove(&line);
      TheHost().outlets.InputLineClosed();
    }
  } ended{*this};
  // Each session starts empty, with line_open_ false, so the first ShowLine takes a fresh row
  // below the ready word.
  editor_.Clear();
  line_open_ = false;
  PrintReady();
  for (;;) {
    ShowLine();
    const std::string key = NextKey();
    // An empty key means Leave was called.
    if (key.empty()) return End::kLeft;
    // Ctrl+S is caught before Key, so it never reaches the editor.
    if (key == std::string(1, kCtrlSKey)) return End::kStartGame;
    if (!Key(key)) return End::kLeft;
  }
}

void CommandLine::Leave() { leave_ = true; }

std::string CommandLine::NextKey() {
  // Waits until a key is latched or Leave sets leave_. leave_ wins, so a key latched after Leave
  // stays in KeyBuffer.
  WaitWhile([this] { return KeyBuffer.empty() && !leave_; });
  if (leave_) return {};
  std::string key;
  // The whole latch is taken at once, since one event can type several characters; the swap
  // empties KeyBuffer.
  key.swap(KeyBuffer);
  // Ctrl+C at the prompt has nothing to stop.
  Machine().stop_requested = false;
  return key;
}

bool CommandLine::Key(const std::string& key) {
  // Arrows are tested first because their bytes would otherwise be typed as letters.
  if (IsArrow(key, kLeftCode, vk::kLeft)) {
    SayCaret(editor_.Left());
  } else if (IsArrow(key, kRightCode, vk::kRight)) {
    SayCaret(editor_.Right());
  } else if (IsArrow(key, kShiftUpCode, vk::kUp)) {
    SayWholeLine();
  } else if (key.size() == 1) {
    switch (key[0]) {
      case kEnterKey:
        Enter();
        return true;
      case kEscapeKey:
        // Escape leaves only from an empty line: nothing typed is lost by it.
        return !editor_.Text().empty();
      case kBackspaceKey:
      case kShiftBackspaceKey:
        // At the start of the line nothing is deleted and nothing is said.
        if (const auto deleted = editor_.Backspace()) SayCharacter(*deleted);
        return true;
      case kHomeKey:
        SayCaret(editor_.Home());
        return true;
      case kEndKey:
        SayCaret(editor_.End());
        return true;
      default:
        Type(key);
        return true;
    }
  } else {
    Type(key);
  }
  return true;
}

void CommandLine::Type(const std::string& typed) {
  // A Braille cell may type several characters; arrows held with others and
  // control keys type none.
  std::string text;
  for (const char c : typed)
    if (IsTypedCharacter(static_cast<unsigned char>(c))) text += c;
  if (text.empty()) return;
  // A too-long insert is refused whole. Speech is stopped so the warning is heard at once.
  if (!editor_.Insert(text)) {
    StopSpeech();
    SpeakNoWait(CommandLineTextOf(CommandLineText::kLineTooLong));
    return;
  }
  // Each inserted character is spoken in order, so a pasted word is spelled out.
  for (const char c : text) SayCharacter(c);
}

void CommandLine::SayCaret(std::optional<char> under_caret) {
  // Stopping speech first keeps quick caret moves from queuing up behind each other.
  StopSpeech();
  if (under_caret) {
    SayCharacter(*under_caret);
  } else {
    SpeakNoWait(CommandLineTextOf(CommandLineText::kEndOfLine));
  }
}

void CommandLine::SayWholeLine() {
  StopSpeech();
  // An empty line speaks a text of its own instead of silence.
  SpeakNoWait(editor_.Text().empty() ? LocalText(29) : editor_.Text());
}

void CommandLine::PlaceInputCaret(int position) {
  // Routing only works while a session runs and the line is on the screen. Negative columns are
  // ignored, and MoveTo clamps columns past the end.
  if (!active_ || !line_open_ || position < 0) return;
  SayCaret(editor_.MoveTo(static_cast<std::size_t>(position)));
  ShowLine();
}

void CommandLine::ShowLine() {
  if (!line_open_) {
    // A new input line starts on a line of its own.
    if (scrcursor.getcol() != 0) NextLine();
    row_ = scrcursor.getrow();
    line_open_ = true;
  }
  // The screen shows the part of a long line that holds the caret; the
  // outlets get the whole line.
  const std::size_t caret = editor_.Caret();
  // Rounds the caret down to the start of its screen-wide window. If kScreenColumns were 40, a
  // caret at 85 would give first 80, showing columns 80..119 with the cursor at column 5.
  const std::size_t first = caret / kScreenColumns * kScreenColumns;
  Screen().SetLine(row_, editor_.Text().substr(first, kScreenColumns));
  scrcursor.setrow(static_cast<std::uint8_t>(row_));
  scrcursor.setcol(static_cast<std::uint8_t>(caret - first));
  TheHost().outlets.CursorMoved(row_, scrcursor.getcol());
  TheHost().outlets.InputLineChanged(row_, editor_.Text(), static_cast<int>(caret));
}

void CommandLine::CommitLine(const std::string& text) {
  line_open_ = false;
  // Blanks the row that showed part of the line and puts the cursor at its start, so ScreenWrite
  // writes the full text from there.
  Screen().SetLine(row_, {});
  scrcursor.setrow(static_cast<std::uint8_t>(row_));
  scrcursor.setcol(0);
  PrintSeparator = 0;
  ScreenWrite(text);
  TheHost().outlets.InputLineClosed();
}

void CommandLine::Enter() {
  const std::string text = editor_.Text();
  // The line is written and the editor emptied before anything runs. Output then appears below the
  // typed line, and the editor is empty even if the statement throws.
  CommitLine(text);
  editor_.Clear();
  // Leading spaces are skipped, so " 10 PRINT" is still a numbered line.
  const std::string statement = SkipSpaces(text);
  if (statement.empty()) return;
  try {
    if (IsDigit(statement[0])) {
      EnterNumberedLine(statement);
    } else {
      Execute(statement);
    }
  } catch (const basic::BasicError& error) {
    Print(basic::ErrorMessage(error.kind(), error.line()));
  } catch (const std::exception& error) {
    // A file that cannot be written or read: its message, and the program stays.
    Print(error.what());
  }
}

void CommandLine::EnterNumberedLine(const std::string& text) {
  const basic::ProgramStore::Entered entered = store_.Enter(text);
  // Called even on error, since the line is stored in either case and the cached program no longer
  // matches it.
  ProgramChanged();
  if (entered.error == basic::ErrorKind::kNone) {
    // A correctly entered line gets only a short tone, so there is no speech to wait for.
    SOUND({kStoredToneHz}, kStoredToneMs, kToneWaveSet);
    return;
  }
  // Stored all the same; said at once, so it can be corrected with EDIT.
  std::string message = basic::ErrorMessage(entered.error, entered.number);
  if (!entered.expected.empty()) message += ", " + CommandLineTextOf(CommandLineText::kExpected, entered.expected);
  Print(message);
}

void CommandLine::Execute(const std::string& text) {
  std::size_t length = 0;
  while (length < text.size() && IsLetter(text[length])) ++length;
  std::string word = text.substr(0, length);
  // Only leading letters form the command word, upper-cased. "list 10-20" gives LIST with
  // arguments "10-20", and "LIST10" gives LIST with "10".
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string rest = text.substr(length);
  // A command's name stands alone: "RUNS=1" and "LISTA$=..." are statements.
  const bool alone = rest.empty() || rest[0] == ' ' || rest[0] == '"' || IsDigit(rest[0]) || rest[0] == '-';
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::string arguments = SkipSpaces(rest);
  if (alone && word == "RUN") {
    // Without a line number, RUN passes 0 to the session.
    if (arguments.empty()) return RunCommand(0);
    const auto line = ReadNumber(arguments);
    if (!line || !arguments.empty()) return Print(Syntax());
    return RunCommand(*line);
  }
  if (alone && word == "LIST") {
    if (!ReadRange(arguments, from, to)) return Print(Syntax());
    return List(from, to);
  }
  if (alone && word == "EDIT") {
    const auto line = ReadNumber(arguments);
    if (!line || !arguments.empty()) return Print(Syntax());
    return EditLine(*line);
  }
  if (alone && word == "DELETE") {
    // A bare DELETE is refused here; otherwise ReadRange's defaults would delete every line.
    if (arguments.empty() || !ReadRange(arguments, from, to)) return Print(Syntax());
    return Delete(from, to);
  }
  if (alone && word == "RENUM") {
    // "RENUM" gives 10,10; "RENUM 100" gives 100,10; "RENUM 100, 5" gives 100,5. A zero start or
    // step is refused below.
    std::int64_t start = 10;
    std::int64_t step = 10;
    if (!arguments.empty()) {
      const auto first = ReadNumber(arguments);
      if (!first) return Print(Syntax());
      start = *first;
      if (!arguments.empty()) {
        if (arguments[0] != ',') return Print(Syntax());
        arguments = SkipSpaces(arguments, 1);
        const auto second = ReadNumber(arguments);
        if (!second || !arguments.empty()) return Print(Syntax());
        step = *second;
      }
    }
    if (start < 1 || step < 1) return Print(Syntax());
    return Renumber(start, step);
  }
  if (alone && word == "SAVE") return Save(FileNameArgument(arguments));
  if (alone && word == "LOAD") return Load(FileNameArgument(arguments));
  // NEW, FILES and CONT take no arguments. "NEW 5" falls through and runs as a statement.
  if (alone && arguments.empty()) {
    if (word == "NEW") return New();
    if (word == "FILES") return Files();
    if (word == "CONT") return Continue();
  }
  // Any word that is not a command runs as an immediate statement in the session, which keeps the
  // variables.
  Immediate(text);
}

void CommandLine::Print(const std::string& text) {
  // Starts a new screen line when the cursor is mid-row, so a message never joins typed text.
  if (scrcursor.getcol() != 0) NextLine();
  PRINT(text, 0);
}

void CommandLine::PrintReady() { Print(CommandLineTextOf(CommandLineText::kReady)); }

std::shared_ptr<const basic::CompiledProgram> CommandLine::Compiled(bool print_error) {
  // An empty program is not compiled; compiled_ is returned as it stands. After a failed compile,
  // compiled_ stays null and the next call tries again.
  if (compiled_ || store_.Count() == 0) return compiled_;
  try {
    compiled_ = store_.Compile();
  } catch (const basic::BasicError& error) {
    if (print_error) {
      Print(basic::ErrorMessage(error.kind(), error.line()));
      // The line itself stays on the screen for the review, not spoken again.
      if (const auto line = store_.Line(error.line())) {
        PrintSeparator = 0;
        ScreenWrite(*line);
      }
    }
  }
  return compiled_;
}

void CommandLine::ProgramChanged() {
  compiled_.reset();
  // The session also forgets its stopped place, so CONT cannot resume inside a changed program.
  session_.ForgetPlace();
}

void CommandLine::RunCommand(std::int64_t from_line) {
  if (store_.Count() == 0) return Print(CommandLineTextOf(CommandLineText::kEmptyProgram));
  const auto program = Compiled(true);
  // A program that does not compile is not run; its error was already printed.
  if (!program) return;
  basic::RunOnRuntime([&](basic::BasicMachine& machine) { return session_.Run(program, machine, from_line); },
                      program.get());
  PrintReady();
}

void CommandLine::Continue() {
  // CONT runs on compiled_ as it stands. CanContinue is checked first.
  if (!session_.CanContinue()) return Print(CommandLineTextOf(CommandLineText::kCannotContinue));
  basic::RunOnRuntime([this](basic::BasicMachine& machine) { return session_.Continue(machine); }, compiled_.get());
  PrintReady();
}

void CommandLine::Immediate(const std::string& statements) {
  // Compiled silently, because a broken program must not stop a direct statement. The program may
  // be null and is passed on as such.
  const auto program = Compiled(false);
  basic::RunOnRuntime([&](basic::BasicMachine& machine) { return session_.Immediate(statements, program, machine); },
                      program.get());
}

bool CommandLine::KeyCameSince(std::bitset<256>& before) const {
  const std::bitset<256>& held = Input().held_keys;
  // A key still held from before (the Enter that started the listing) does
  // not count; once up, pressing it again does.
  before &= held;
  return !KeyBuffer.empty() || (held & ~before).any() || Machine().stop_requested;
}

void CommandLine::PrintUntilAKey(const std::vector<std::string>& lines) {
  std::bitset<256> before = Input().held_keys;
  for (const std::string& line : lines) {
    // Pending events are processed before each line, so a key pressed mid-listing reaches the
    // latch and held_keys.
    Pump().ProcessPending();
    if (KeyCameSince(before)) break;
    Print(line);
  }
  // The key that stopped the listing types nothing.
  KeyBuffer.clear();
  Machine().stop_requested = false;
}

void CommandLine::List(std::int64_t from, std::int64_t to) {
  std::vector<std::string> lines;
  // The texts are moved out of the returned lines, not copied.
  for (basic::StoredLine& line : store_.List(from, to)) lines.push_back(std::move(line.text));
  PrintUntilAKey(lines);
}

void CommandLine::EditLine(std::int64_t number) {
  const auto line = store_.Line(number);
  if (!line) return Print(CommandLineTextOf(CommandLineText::kNoSuchLine, std::to_string(number)));
  // The line goes into the editor with the caret at its end and is spoken. Enter then stores the
  // edited version again.
  editor_.Set(*line);
  SpeakNoWait(*line);
}

bool CommandLine::AskYes(const std::string& question) {
  Print(question);
  // A Leave during the question gives an empty key, which answers no.
  const std::string answer = NextKey();
  const std::string yes = CommandLineTextOf(CommandLineText::kYesKey);
  // Only the first byte of the yes text is compared, against the key lower-cased. An empty yes
  // text never answers yes.
  return answer.size() == 1 && !yes.empty() &&
         std::tolower(static_cast<unsigned char>(answer[0])) == static_cast<unsigned char>(yes[0]);
}

void CommandLine::New() {
  // The question is asked only when the program changed since its last save or load. Answering no
  // keeps the program.
  if (store_.Changed() && !AskYes(CommandLineTextOf(CommandLineText::kNewQuestion))) return PrintReady();
  store_.Clear();
  // The session and the cache are cleared with the lines, so no variables or stopped place survive
  // NEW.
  session_.Clear();
  compiled_.reset();
  PrintReady();
}

void CommandLine::Delete(std::int64_t from, std::int64_t to) {
  const std::size_t deleted = store_.Delete(from, to);
  // Deleting nothing keeps the compiled program and the CONT place.
  if (deleted > 0) ProgramChanged();
  Print(CommandLineTextOf(CommandLineText::kLinesDeleted, std::to_string(deleted)));
}

void CommandLine::Renumber(std::int64_t start, std::int64_t step) {
  if (store_.Count() == 0) return Print(CommandLineTextOf(CommandLineText::kEmptyProgram));
  // Execute has already made start and step at least 1.
  store_.Renumber(start, step);
  ProgramChanged();
  Print(CommandLineTextOf(CommandLineText::kRenumbered));
}

void CommandLine::Save(const std::string& name) {
  const auto file_name = basic::ProgramFileName(name);
  // The name is checked before the program's size, so a bad name is reported even for an empty
  // program.
  if (!file_name) return Print(CommandLineTextOf(CommandLineText::kBadName));
  if (store_.Count() == 0) return Print(CommandLineTextOf(CommandLineText::kEmptyProgram));
  basic::SaveProgramFile(*file_name, store_.Source());
  // Marked saved only after the write returns. A throwing write skips this, and Enter prints its
  // message.
  store_.MarkSaved();
  Print(CommandLineTextOf(CommandLineText::kSaved, *file_name));
}

void CommandLine::Load(const std::string& name) {
  const auto file_name = basic::ProgramFileName(name);
  if (!file_name) return Print(CommandLineTextOf(CommandLineText::kBadName));
  // Read first, then replaced whole: a missing or broken file keeps the program.
  const std::string bytes = basic::LoadProgramFile(*file_name);
  store_.Load(bytes);
  // Reached only when LoadProgramFile returned, so a failed read never clears the cache.
  ProgramChanged();
  Print(CommandLineTextOf(CommandLineText::kLoaded, *file_name));
}

void CommandLine::Files() {
  // The folder path is turned from UTF-8 into Windows-1250 to match the other screen texts.
  const std::string folder = Utf8ToCp1250(basic::ProgramsFolder().string());
  const std::vector<std::string> names = basic::ProgramFileNames();
  if (names.empty()) return Print(CommandLineTextOf(CommandLineText::kNoFiles, folder));
  Print(CommandLineTextOf(CommandLineText::kFilesIn, folder));
  PrintUntilAKey(names);
}

CommandLine& TheCommandLine() {
  // Created on first call and kept until the process ends, so the program survives sessions.
  static CommandLine command_line;
  return command_line;
}

}  // namespace kalvera
