#include "app/MainWindow.h"
#include "app/StartupTrace.h"
#include "app/Translation.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorlix"));
  QApplication::setApplicationVersion(QStringLiteral(QUORLIX_VERSION));

  InstallJapaneseTranslation();

  MainWindow window;
  window.setCommandLine(QApplication::arguments().mid(1));
  TraceFirstPaint(&window);
  window.show();
  return QApplication::exec();
}
