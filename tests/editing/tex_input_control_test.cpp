#include "editing/TeXInputControl.h"
#include "platform/InputMethod.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// An input method that only records: on/off, and how often it was asked.
class RecordingInputMethod : public InputMethod {
public:
  bool isOpen() const override {
    ++queries;
    return open;
  }
  void setOpen(bool on) override { open = on; }
  bool open = true;
  mutable int queries = 0;
};

// Plays keys the way the window does: a key typed by the control itself switches the input
// method off at once; a reopen happens after the key.  Returns the status text after each key.
struct Typing {
  RecordingInputMethod im;
  TeXInputControl control{im};
  QString typed;   // characters the control typed itself

  QStringList play(const QString &keys) {
    QStringList states;
    for (QChar c : keys) {
      const TeXKeyOutcome out = control.keyDown(keyOf(c));
      if (out.typeItselfAndClose) {
        typed += c;
        im.setOpen(false);
      }
      if (out.reopenAfterKey)
        im.setOpen(true);
      states << control.statusText();
    }
    return states;
  }
  static TeXKey keyOf(QChar c) {
    switch (c.unicode()) {
    case '\\': return TeXKey::Backslash;
    case '$': return TeXKey::Dollar;
    case '[': return TeXKey::OpenBracket;
    case ']': return TeXKey::CloseBracket;
    case '(': return TeXKey::OpenParen;
    case ')': return TeXKey::CloseParen;
    case '{': return TeXKey::OpenBrace;
    case ' ': case '\n': return TeXKey::NameEnd;
    default: return c.isLetter() ? TeXKey::Letter : TeXKey::OtherPrintable;
    }
  }
};

struct KeysCase {
  const char *keys;
  bool imOpenBefore;
  const char *typedByControl;   // what the control typed itself (the input method never saw it)
  bool imOpenAfter;
  const char *statusAfter;
};

TEST(TeXInputControl, SwitchesTheInputMethodOffForNamesAndMathematics) {
  const KeysCase cases[] = {
      {"\\section ", true, "\\", true, ""},
      {"\\section{", true, "\\", true, ""},            // the argument is text again
      {"\\section[", true, "\\", true, ""},
      {"\\section*{", true, "\\", true, ""},           // "*" does not end it, "{" does
      {"\\sec", true, "\\", false, "TeX命令 "},
      {"\\", true, "\\", false, "TeX命令 \\"},
      {"\\\\", true, "\\", true, ""},                  // a doubled backslash is not a command
      {"100\\%", true, "\\", true, ""},                // nor is a control symbol
      {"$x^2$", true, "$", true, ""},
      {"$x^2", true, "$", false, "$数式 "},
      {"$\\alpha$", true, "$", true, ""},              // a name inside mathematics keeps it off
      {"$\\alpha $", true, "$", true, ""},
      {"\\[x\\]", true, "\\", true, ""},
      {"\\[x", true, "\\", false, "\\[数式 "},
      {"\\[x$y\\]", true, "\\", true, ""},             // a dollar in display math is no delimiter
      {"\\(x\\)", true, "\\", true, ""},
      {"\\$", true, "\\", true, ""},                   // an escaped dollar opens nothing
      {"\\foo$x$", true, "\\", true, ""},
      // With the input method off the control tracks, but never switches it on.
      {"\\section{", false, "", false, ""},
      {"$x$", false, "", false, ""},
      {"\\sec", false, "", false, ""},
      {"\\", false, "", false, "\\"},
  };
  for (const KeysCase &c : cases) {
    Typing t;
    t.im.open = c.imOpenBefore;
    const QStringList states = t.play(QString::fromUtf8(c.keys));
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(t.typed, QString::fromUtf8(c.typedByControl));
    EXPECT_EQ(t.im.open, c.imOpenAfter);
    EXPECT_EQ(states.constLast(), QString::fromUtf8(c.statusAfter));
  }
}

TEST(TeXInputControl, StatusFollowsTheKeys) {
  Typing t;
  EXPECT_EQ(t.play("\\s ").join('|'), QStringLiteral("TeX命令 \\|TeX命令 |"));
}

// The input method is asked only when a context may begin, never on ordinary keys.
TEST(TeXInputControl, AsksTheInputMethodOnlyWhereAContextBegins) {
  Typing t;
  t.play(QStringLiteral("日本語の文章です。 abc def 123"));
  EXPECT_EQ(t.im.queries, 0);
  t.play(QStringLiteral("\\section{見出し} $x$"));
  EXPECT_EQ(t.im.queries, 2);
}

// The input method the user switched off stays off, even after the control had acted before.
TEST(TeXInputControl, ReopensOnlyWhatItClosed) {
  Typing t;
  t.play(QStringLiteral("$x$"));
  ASSERT_TRUE(t.im.open);
  t.im.open = false;
  t.play(QStringLiteral("$y$ \\emph{"));
  EXPECT_FALSE(t.im.open);
}

TEST(TeXInputControl, ResetEndsEveryContext) {
  Typing t;
  t.play(QStringLiteral("$x"));
  EXPECT_TRUE(t.control.reset());
  EXPECT_EQ(t.control.statusText(), QString());
  EXPECT_FALSE(t.control.reset());
}

TEST(TeXInputControl, DisabledDoesNothing) {
  Typing t;
  t.control.setEnabled(false);
  t.play(QStringLiteral("\\section{$x"));
  EXPECT_TRUE(t.im.open);
  EXPECT_EQ(t.typed, QString());
  EXPECT_EQ(t.im.queries, 0);
}

} // namespace
