/*
 * Checks two helpers of the one-line question: how much a long prompt widens the dialog, and which
 * answers count as whole numbers.
 */
#include "authoring/InputDialogLayout.h"

#include <gtest/gtest.h>

// Prompts of up to 32 characters do not widen the dialog, while 33 and 40 characters widen it by 6
// and 20.
TEST(InputDialogLayout, LongPromptsWidenTheDialog) {
  const struct { int length; int widening; } cases[] = {{0, 0}, {32, 0}, {33, 6}, {40, 20}};
  for (const auto &c : cases)
    EXPECT_EQ(InputDialogWidening(QString(c.length, u'あ')), c.widening) << c.length;
}

// Leading blanks and a + or − sign are accepted. Trailing blanks, a blank after the sign,
// fractions, values too large for an int and full-width digits are rejected.
TEST(InputDialogLayout, AnswersAsWholeNumbers) {
  const struct { const char *answer; bool ok; int value; } cases[] = {
      {"12", true, 12}, {"  7", true, 7}, {"-3", true, -3}, {"+4", true, 4},
      {"", false, 0}, {" ", false, 0}, {"1.5", false, 0}, {"3 ", false, 0}, {"- 3", false, 0},
      {"x", false, 0}, {"99999999999", false, 0}, {"１２", false, 0},
  };
  for (const auto &c : cases) {
    int value = 0;
    EXPECT_EQ(ParseWholeNumber(QString::fromUtf8(c.answer), &value), c.ok) << c.answer;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.answer;
    }
  }
}
