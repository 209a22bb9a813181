#pragma once
#include <QCoreApplication>
#include <QString>

// The path of a data file the program ships (`relative` to its data folder, e.g.
// "help/quorlix.html"): beside the program, as in the build tree or a copy unpacked anywhere,
// else in the installed data folder `../share/quorlix/` next to the program's `bin` folder.
// Empty when neither exists.  `programFolder` is the folder of the executable.
QString DataFilePath(const QString &relative, const QString &programFolder = QCoreApplication::applicationDirPath());
