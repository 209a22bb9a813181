// The document class wizard as a user drives it: opened from the テキスト menu by its
// mnemonics, confirmed with what it offers for a Japanese pLaTeX document, a line typed where
// the caret waits, saved, and F12 makes a PDF of it.

#include "EditorDesktop.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

class ClassWizard : public EditorDesktop {
protected:
  // Keys as a keyboard sends them (XTEST) to the window that has the focus: a dialog opened by
  // a key sent to one window alone would not take the keyboard afterwards.
  void pressInto(const QString &window, const QStringList &keys) {
    focus(window);
    x.run("xdotool", QStringList{"key", "--delay", "60"} + keys);
  }
};

QString PdfInfo(const QString &pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  p.waitForFinished(10000);
  return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

TEST_F(ClassWizard, DefaultsForAJapaneseDocumentTypesetWithF12) {
  // A viewer that only notes it was asked, so no real viewer starts.
  const QString called = dir.filePath("viewer-called");
  const QString viewer = writeFile("viewer.sh", "#!/bin/sh\necho \"$@\" > '" + called.toUtf8() + "'\n");
  QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  writeSettings({"[TeX]", "Compiler=pLaTeX", "Language=日本語", "DisplayCompiling=No", "[PDF]", "PDFReader=" + viewer});
  const QString tex = writeFile("wizard.tex", "");
  const QString window = startEditor(tex);
  ASSERT_FALSE(window.isEmpty());

  pressInto(window, {"alt+t"});
  pressInto(window, {"d"});
  const QString dialog = x.waitForWindow("^文書ｸﾗｽの設定$");
  ASSERT_FALSE(dialog.isEmpty()) << "the wizard did not open";
  pressInto(dialog, {"Return"});
  ASSERT_TRUE(WaitUntil([&] { return x.run("xdotool", {"search", "--onlyvisible", "--name", "^文書ｸﾗｽの設定$"}).isEmpty(); },
                        5000))
      << "the wizard stayed open";
  // The caret waits on the middle one of the empty rows before \end{document}.
  type(window, "Hello");

  press(window, {"ctrl+s"});
  QByteArray saved;
  ASSERT_TRUE(WaitUntil([&] { return !(saved = ReadWholeFile(tex)).isEmpty(); }, 10000)) << "nothing was saved";
  // In the new document's line breaks, every one of them.
  const QByteArray lineBreak = saved.contains("\r\n") ? "\r\n" : "\n";
  const QByteArray text = QByteArray(saved).replace(lineBreak, "\n");
  EXPECT_FALSE(text.contains('\r')) << "mixed line breaks";
  EXPECT_TRUE(text.startsWith("\\documentclass[dvipdfmx, a4j,12pt]{jsarticle}\n\\title{}\n")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("\\maketitle\n\nHello\n\n\\end{document}\n")) << text.toStdString();

  press(window, {"F12"});
  QString info;
  EXPECT_TRUE(WaitUntil([&] { return (info = PdfInfo(dir.filePath("wizard.pdf"))).contains("Page size:"); }, 60000))
      << "no PDF was made";
  // The Japanese A4 of jsarticle.
  EXPECT_TRUE(info.contains("595.276 x 841.89") || info.contains("595.28 x 841.89")) << info.toStdString();
}

} // namespace
