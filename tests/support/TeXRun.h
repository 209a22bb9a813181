#pragma once
// Typesets a file with a real TeX engine for tests that check what the editor inserts:
// the engine (and dvipdfmx after a DVI engine) run in the file's folder, without a shell.
// A missing engine fails the test; it is never skipped.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// `engine`: "platex", "uplatex", "pdflatex", "lualatex" or "xelatex".  True when the PDF was
// made and no program reported an error; `output` receives what they printed.
inline bool TypesetsToPdf(const QString &texFile, const QString &engine, QString *output = nullptr) {
  const QFileInfo tex(texFile);
  const QString dir = tex.absolutePath();
  auto run = [&](const QString &program, const QStringList &args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) {
      ADD_FAILURE() << program.toStdString() << " is not installed (the test command installs TeX Live)";
      return false;
    }
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool done = p.waitForFinished(180000);
    if (output)
      *output += QString::fromUtf8(p.readAll());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  const QStringList texArgs = {"-interaction=nonstopmode", "-halt-on-error", "-file-line-error", tex.fileName()};
  if (!run(engine, texArgs))
    return false;
  if (engine == QLatin1String("platex") || engine == QLatin1String("uplatex"))
    if (!run(QStringLiteral("dvipdfmx"), {tex.completeBaseName() + QStringLiteral(".dvi")}))
      return false;
  return QFileInfo::exists(QDir(dir).filePath(tex.completeBaseName() + QStringLiteral(".pdf")));
}
