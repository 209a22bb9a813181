/*
 * Turns an Asymptote drawing into an asy process run and reads what comes back from it. The format
 * comes from the drawing's text through LineOfFirstMatch. BuildAsymptoteRun and
 * AsymptoteOutputPath agree on the output's name. FindAsymptoteError scans asy's output for a
 * position inside the drawing. The run works in the drawing's folder, and relative names in asy's
 * report are resolved against that same folder.
 */
#include "typeset/AsymptoteCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString AsyOutputFormat(QStringView documentText) {
  const QStringView line = LineOfFirstMatch(documentText, u"settings.outformat");
  if (line.isNull() || line.contains(u"//") || line.contains(u"/*") || line.contains(u"pdf"))
    return QStringLiteral("pdf");
  for (const char16_t *format : {u"png", u"svg", u"eps", u"html", u"v3d"})
    if (line.contains(QStringView(format)))
      return QString::fromUtf16(format);
  return QStringLiteral("pdf");
}

ProcessRun BuildAsymptoteRun(const QString &asyProgram, const QString &asyFile, const QString &format) {
  const QFileInfo file(asyFile);
  // completeBaseName drops only the last extension, so /d/fig.v2.asy gives /d/fig.v2. That is the
  // stem ReplaceExtension gives AsymptoteOutputPath: /d/fig.v2.png for png.
  const QString stem = file.absoluteDir().filePath(file.completeBaseName());
  return {asyProgram,
          {QStringLiteral("-compact"), QStringLiteral("-f"), format, QStringLiteral("-noV"), asyFile,
           QStringLiteral("-o"), stem},
          file.absolutePath()};
}

QString AsymptoteOutputPath(const QString &asyFile, const QString &format) {
  return ReplaceExtension(asyFile, QLatin1Char('.') + format);
}

AsymptoteError FindAsymptoteError(QStringView output, const QString &asyFile) {
  // "<file>: <line>.<column>: <message>"; the file name may hold blanks, colons and quotes.
  static const QRegularExpression kPosition(QStringLiteral("^(.*): (\\d+)\\.(\\d+): "));
  const QFileInfo document(asyFile);
  AsymptoteError result;
  for (QStringView line : output.split(u'\n')) {
    if (line.endsWith(u'\r'))
      line.chop(1);
    const QRegularExpressionMatch match = kPosition.match(line);
    if (!match.hasMatch())
      continue;
    const QString named = match.captured(1);
    // A relative name is asy's way of naming a file of its working folder, the drawing's.
    const QFileInfo file(QFileInfo(named).isAbsolute() ? named : document.absoluteDir().filePath(named));
    // report keeps the first positioned line even when it names another file, and the loop goes on
    // looking for a line that names the drawing.
    if (!result.found) {
      result.found = true;
      result.report = line.toString();
    }
    if (file.absoluteFilePath() == document.absoluteFilePath()) {
      result.inDocument = true;
      result.line = match.capturedView(2).toInt();
      result.column = match.capturedView(3).toInt();
      return result;
    }
  }
  return result;
}
