#include "app/QuorlixForm.h"
#include "app/StartupTrace.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorlix"));
  QApplication::setApplicationVersion(QStringLiteral(QUORLIX_VERSION));

  // Qt's own Japanese texts for the standard buttons ("はい", "いいえ", "キャンセル").
  QTranslator qtJapanese;
  if (qtJapanese.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtJapanese);

  TQuorlixForm form;
  form.setCommandLine(QApplication::arguments().mid(1));
  TraceFirstPaint(&form);
  form.show();
  return QApplication::exec();
}
