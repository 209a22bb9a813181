#include "app/MainWindow.h"
#include "app/PerformanceTrace.h"
#include "app/Translation.h"

#include "app/CommandLine.h"
#include "platform/ChildLocale.h"
#include "platform/DisplayPlatform.h"

#include <QApplication>
#include <cstdio>
#include <QDir>
#include <QFileInfo>

int main(int argc, char **argv) {
  // --help and --version answer on standard output and end the program before anything that
  // needs a display, so they work in a terminal without one.
  {
    QStringList options;
    for (int i = 1; i < argc; ++i)
      options << QString::fromLocal8Bit(argv[i]);
    const QString information = CommandLineInformation(options);
    if (!information.isEmpty()) {
      const QByteArray text = information.toUtf8();
      fwrite(text.constData(), 1, size_t(text.size()), stdout);
      return 0;
    }
  }
  UseUtf8CharacterLocale();
  PreferX11Platform();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorlix"));
  QApplication::setApplicationVersion(QStringLiteral(QUORLIX_VERSION));

  InstallJapaneseTranslation();

  // From the bytes: QApplication::arguments() loses a file name that is not UTF-8.
  QList<QByteArray> raw;
  for (int i = 1; i < argc; ++i)
    raw << QByteArray(argv[i]);
  const QString cwd = QDir::currentPath();
  const QStringList args = DecodeCommandLine(raw, [&](const QString &arg) {
    return QFileInfo::exists(ExpandCommandLineFile(arg, cwd));
  });
  const CommandLineRequest request = ParseCommandLine(args);
  if (request.kind == CommandLineRequest::InverseSearch &&
      !QFileInfo(ExpandCommandLineFile(request.files.constFirst(), cwd)).isFile()) {
    // A viewer asked to jump into a file that is not there: no window, nothing to show.
    fprintf(stderr, "quorlix: %s: no such file\n", qPrintable(request.files.constFirst()));
    return 1;
  }

  MainWindow window;
  window.setCommandLine(args);
  TracePerformance(window, window.spelling());
  window.show();
  return QApplication::exec();
}
