#include "app/MainWindow.h"
#include "app/StartupTrace.h"
#include "app/Translation.h"

#include "app/CommandLine.h"

#include <QApplication>
#include <cstdio>
#include <QDir>
#include <QFileInfo>

int main(int argc, char **argv) {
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
  TraceFirstPaint(&window);
  window.show();
  return QApplication::exec();
}
