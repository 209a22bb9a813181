#include "app/QuorlixForm.h"
#include "app/StartupTrace.h"
#include "app/Translation.h"

#include <QApplication>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorlix"));
  QApplication::setApplicationVersion(QStringLiteral(QUORLIX_VERSION));

  InstallJapaneseTranslation();

  TQuorlixForm form;
  form.setCommandLine(QApplication::arguments().mid(1));
  TraceFirstPaint(&form);
  form.show();
  return QApplication::exec();
}
