#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallJapaneseTranslation() {
  // Dates, sizes and the like in the program's own dialogs (the file dialogs' columns)
  // follow the Japanese interface, whatever the environment's locale says.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  auto *translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
