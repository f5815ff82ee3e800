/*
 * These tests cover ReviewText's line queries and word moves on plain screen text, then
 * ReviewMemo's caret, whose positions count each CR LF as two characters, as the text does.
 * FullScreen pads 24 rows to 80 characters, so each line spans 82 positions and the whole text
 * 1968.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "review/review_memo.h"
#include "review/screen_review.h"

namespace kalvera {
namespace {

// 24 rows of 80 characters, each with its CR LF: the screen after it filled up.
std::string FullScreen() {
  std::string text;
  for (int row = 0; row < 24; ++row) {
    // Each row mixes spaces, commas, full stops and hyphens, so the caret test can show which of
    // them part words.
    std::string line = "row" + std::to_string(row) + " alpha,beta gamma.delta-epsilon";
    line.resize(80, ' ');
    text += line + "\r\n";
  }
  return text;
}

TEST(ReviewText, LineQueriesOfTheScreenText) {
  const ReviewText text(FullScreen());
  EXPECT_EQ(text.Length(), 1968);
  EXPECT_EQ(text.LineCount(), 24);
  const std::pair<int, int> positions[] = {{0, 0}, {79, 0}, {80, 0}, {81, 0}, {82, 1}, {1885, 22}, {1886, 23}, {1967, 23}, {1968, 24}};
  for (const auto& [position, line] : positions) EXPECT_EQ(text.LineFromChar(position), line) << position;
  EXPECT_EQ(text.LineStart(23), 1886);
  EXPECT_EQ(text.LineText(0).size(), 80u);
  EXPECT_EQ(text.LineText(24), "");
  EXPECT_EQ(text.LineText(-1), "");

  const ReviewText screen_with_empty_rows("hello\r\n\r\n");
  // A trailing CR LF starts no counted line, so two breaks give two lines, while text with no
  // break still counts as one.
  EXPECT_EQ(screen_with_empty_rows.LineCount(), 2);
  EXPECT_EQ(screen_with_empty_rows.LineText(1), "");
  EXPECT_EQ(ReviewText("").LineCount(), 0);
  EXPECT_EQ(ReviewText("no break").LineCount(), 1);
}

TEST(ReviewText, WordMovementPartsWordsAtSpacesAndLineBreaksOnly) {
  const std::string text = "ab cd,ef g.h-i\r\n  next";
  EXPECT_EQ(NextWordStart(text, 0), 3);
  EXPECT_EQ(NextWordStart(text, 3), 9);  // "cd,ef" is one word for the caret
  EXPECT_EQ(NextWordStart(text, 9), 18);  // across the line break
  // From the last word there is no further start, so the result is the text's length.
  EXPECT_EQ(NextWordStart(text, 18), static_cast<int>(text.size()));
  EXPECT_EQ(PreviousWordStart(text, 18), 9);
  // From inside a word, the previous start is that word's own start.
  EXPECT_EQ(PreviousWordStart(text, 4), 3);
  EXPECT_EQ(PreviousWordStart(text, 0), 0);
}

TEST(ReviewMemo, CaretPositionsCountLineBreaksAsTwo) {
  ReviewMemo memo;
  memo.SetScreenText(FullScreen());
  EXPECT_EQ(memo.CaretPosition(), 0);
  // 1886 + 11 is column 11 of row 23, so the memo must land in block 23 at offset 11 and map back
  // to the same position.
  memo.SetCaretPosition(1886 + 11);
  EXPECT_EQ(memo.textCursor().blockNumber(), 23);
  EXPECT_EQ(memo.textCursor().positionInBlock(), 11);
  EXPECT_EQ(memo.CaretPosition(), 1897);
  memo.SetCaretPosition(1968);
  EXPECT_EQ(memo.textCursor().blockNumber(), 24);  // the empty line after the last row
  EXPECT_EQ(memo.CaretPosition(), 1968);
}

TEST(ReviewMemo, CtrlRightMovesToTheNextWordAsTheScreenPartsThem) {
  ReviewMemo memo;
  memo.SetScreenText(FullScreen());
  memo.SetCaretPosition(1886);
  QTest::keyClick(&memo, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(memo.CaretPosition(), 1886 + 6);  // after "row23 "
  QTest::keyClick(&memo, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(memo.CaretPosition(), 1886 + 17);  // after "alpha,beta "
}

}  // namespace
}  // namespace kalvera
