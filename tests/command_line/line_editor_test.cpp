// The input line: each key's edit, where the caret goes, and what is said.
#include "command_line/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvera {
namespace {

// One key: "+text" types text, "<" Left, ">" Right, "^" Home, "$" End,
// "#" Backspace; then the line with the caret as "|" and what is said:
// a character, "end" for the end of the line, "" for nothing.
struct Step {
  // The key in the code described above: its first character picks the action.
  std::string key;
  // The expected line after the key, with "|" at the caret.
  std::string line;
  // The expected speech, as Said or Backspace report it.
  std::string said;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

// An empty optional means the caret is at the end of the line, which is shown as "end".
std::string Said(std::optional<char> c) { return c ? std::string(1, *c) : "end"; }

// Only key[0] chooses the action; for '+' the rest of the key is inserted, and the insert must
// succeed.
std::string Apply(LineEditor& editor, const std::string& key) {
  switch (key[0]) {
    case '+':
      EXPECT_TRUE(editor.Insert(key.substr(1)));
      return "";
    case '<':
      return Said(editor.Left());
    case '>':
      return Said(editor.Right());
    case '^':
      return Said(editor.Home());
    case '$':
      return Said(editor.End());
    case '#': {
      // An empty optional means there was nothing before the caret, so nothing is said.
      const auto deleted = editor.Backspace();
      return deleted ? std::string(1, *deleted) : "";
    }
    default:
      ADD_FAILURE() << "no such key " << key;
      return "";
  }
}

// Inserts "|" at the caret index, which may equal the length when the caret stands at the end.
std::string WithCaret(const LineEditor& editor) {
  std::string shown = editor.Text();
  shown.insert(editor.Caret(), "|");
  return shown;
}

const Case kCases[] = {
    {"TypedCharactersGoInAtTheCaret",
     {{"+10 PRNT", "10 PRNT|", ""},
      {"<", "10 PRN|T", "T"},
      {"<", "10 PR|NT", "N"},
      {"+I", "10 PRI|NT", ""},
      {"$", "10 PRINT|", "end"}}},
    {"BackspaceDeletesTheCharacterBeforeTheCaretAndSaysIt",
     {{"+ab", "ab|", ""},
      {"#", "a|", "b"},
      {"+xy", "axy|", ""},
      {"<", "ax|y", "y"},
      {"#", "a|y", "x"},
      {"#", "|y", "a"},
      {"#", "|y", ""}}},
    {"TheArrowsStopAtBothEndsAndSayWhereTheyStand",
     {{"+ab", "ab|", ""},
      {">", "ab|", "end"},
      {"<", "a|b", "b"},
      {"<", "|ab", "a"},
      {"<", "|ab", "a"},
      {">", "a|b", "b"},
      {">", "ab|", "end"}}},
    {"HomeAndEndJump",
     {{"+PRINT 1", "PRINT 1|", ""},
      {"^", "|PRINT 1", "P"},
      {"+10 ", "10 |PRINT 1", ""},
      {"$", "10 PRINT 1|", "end"},
      {"^", "|10 PRINT 1", "1"}}},
    {"AnEmptyLine", {{"<", "|", "end"}, {">", "|", "end"}, {"^", "|", "end"}, {"#", "|", ""}}},
    {"EveryByteIsText",
     {{"+\x9A\x01\x91", "\x9A\x01\x91|", ""}, {"<", "\x9A\x01|\x91", "\x91"}, {"#", "\x9A|\x91", "\x01"}}},
};

// Each case starts from a new editor, and failures give the case name and the step counted from 1.
TEST(LineEditor, KeysCaretAndWhatIsSaid) {
  for (const Case& c : kCases) {
    LineEditor editor;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      const std::string said = Apply(editor, step.key);
      EXPECT_EQ(WithCaret(editor), step.line) << c.name << ", step " << i + 1;
      EXPECT_EQ(said, step.said) << c.name << ", step " << i + 1;
    }
  }
}

// kMaxLength - 2 plus three characters is one over the limit, so the insert is refused whole and
// the caret stays at 0. Two characters fill the line exactly.
TEST(LineEditor, ALineNeverGrowsPastItsLimitAndATooLongInsertChangesNothing) {
  LineEditor editor;
  ASSERT_TRUE(editor.Insert(std::string(LineEditor::kMaxLength - 2, 'a')));
  editor.Home();
  EXPECT_FALSE(editor.Insert("xyz"));
  EXPECT_EQ(editor.Text().size(), LineEditor::kMaxLength - 2);
  EXPECT_EQ(editor.Caret(), 0U);
  EXPECT_TRUE(editor.Insert("xy"));
  EXPECT_EQ(editor.Text().size(), LineEditor::kMaxLength);
  EXPECT_FALSE(editor.Insert("z"));
}

// "120 PRINT X" has 11 characters, so Set leaves the caret at 11. MoveTo(4) lands on P.
// MoveTo(500) goes to the end, back at 11, and reports an empty optional. A text longer than the
// limit is cut to kMaxLength.
TEST(LineEditor, SetPutsTheCaretAtTheEndAndMoveToStopsThere) {
  LineEditor editor;
  editor.Set("120 PRINT X");
  EXPECT_EQ(editor.Caret(), 11U);
  EXPECT_EQ(editor.MoveTo(4), std::optional<char>('P'));
  EXPECT_EQ(editor.MoveTo(500), std::nullopt);
  EXPECT_EQ(editor.Caret(), 11U);
  editor.Set(std::string(LineEditor::kMaxLength + 10, 'b'));
  EXPECT_EQ(editor.Text().size(), LineEditor::kMaxLength);
}

}  // namespace
}  // namespace kalvera
