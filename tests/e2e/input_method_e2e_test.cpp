// The automatic input-method control with a real fcitx5 and the anthy engine: typed keys go
// through the input method as a user's do (XTEST), and the saved file shows what arrived.

#include "EditorDesktop.h"
#include "InputMethodSession.h"

namespace {

class InputMethodE2E : public EditorDesktop {
protected:
  // Types with XTEST, as a keyboard does: keys then pass through the input method.
  void typeKeys(const QString &text) { x.run("xdotool", {"type", "--delay", "60", text}); }
  void keys(const QStringList &names) { x.run("xdotool", QStringList{"key", "--delay", "80"} + names); }

  // Starts the program on a UTF-8 document ending in an empty line, with the caret there.
  QString startOnDocument(const QString &file) {
    InputMethodSession::addClientEnvironment(extraEnvironment);
    extraEnvironment.insert("LANG", "C.UTF-8");
    const QString window = startEditor(file);
    EXPECT_FALSE(window.isEmpty());
    focus(window);
    keys({"ctrl+End"});
    return window;
  }

  QString saved(const QString &window, const QString &file, const QString &until) {
    keys({"ctrl+s"});
    QString text;
    WaitUntil([&] {
      text = QString::fromUtf8(ReadWholeFile(file));
      return text.contains(until);
    }, 10000);
    return text;
  }
};

TEST_F(InputMethodE2E, NamesAndMathematicsAreTypedWithTheInputMethodOff) {
  InputMethodSession im(x, bus, dir.filePath("config"));
  ASSERT_TRUE(im.ok());
  writeSettings({"[Editor]", "IMEAutoCtrl=Yes"});
  const QString file = writeFile("paper.tex", "% 日本語の文書\n");
  const QString window = startOnDocument(file);
  // The input context exists only once the window has the keyboard.
  ASSERT_TRUE(WaitUntil([&] { return im.state() > 0; }));
  im.activate();
  ASSERT_TRUE(im.waitForState(2));

  typeKeys("nihongo");
  keys({"space", "Return", "Return"});
  typeKeys("\\sec");
  EXPECT_EQ(im.state(), 1) << "the input method is on while a name is typed";
  typeKeys("tion{");
  EXPECT_TRUE(im.waitForState(2, 3000)) << "the name ended at the brace";
  typeKeys("nihongo");
  keys({"space", "Return", "Return"});
  typeKeys("$x^2");
  EXPECT_EQ(im.state(), 1) << "the input method is on inside mathematics";
  typeKeys("$");
  EXPECT_TRUE(im.waitForState(2, 3000)) << "the input method came back after the mathematics";
  EXPECT_EQ(im.currentInputMethod(), "anthy");

  const QString text = saved(window, file, "x^2");
  EXPECT_EQ(text, QStringLiteral("% 日本語の文書\n日本語\n\\section{日本語\n$x^2$"));
}

TEST_F(InputMethodE2E, WithoutTheInputMethodTypingIsUnchanged) {
  // QT_IM_MODULE names fcitx, but no fcitx5 runs on this desktop's bus.
  writeSettings({"[Editor]", "IMEAutoCtrl=Yes"});
  const QString file = writeFile("plain.tex", "% 日本語の文書\n");
  const QString window = startOnDocument(file);
  typeKeys("\\section{A} $x$ \\\\ \\[y\\]");
  const QString text = saved(window, file, "y\\]");
  EXPECT_EQ(text, QStringLiteral("% 日本語の文書\n\\section{A} $x$ \\\\ \\[y\\]"));
  // No message came up: the main window is the program's only window.
  EXPECT_EQ(x.run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(editor->process().processId())})
                .split('\n', Qt::SkipEmptyParts)
                .size(),
            1);
}

} // namespace
