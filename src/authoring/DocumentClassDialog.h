#pragma once
// The document class wizard's dialog: class, paper or slide theme, type size, packages,
// layout options, title and author.  The lists are trimmed for the document's language and
// engine when it opens; choosing the slide class turns the paper list into the theme list.

#include "authoring/DocumentClassSkeleton.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

class DocumentClassDialog : public QDialog {
  Q_OBJECT
public:
  DocumentClassDialog(QWidget *parent, bool japanese, const QString &compiler, const QFont &answerFont);

  DocumentClassChoices choices() const;

private:
  void classChosen();
  void showPaperSizes();
  void showThemes();
  static QString selectedText(const QListWidget *list);

  bool m_japanese;
  QString m_compiler;
  QLabel *m_classLabel, *m_paperLabel, *m_sizeLabel;
  QListWidget *m_classes, *m_papers, *m_sizes, *m_packages;
  QCheckBox *m_twoColumns, *m_noTitle, *m_vertical;
  QGroupBox *m_orientation;
  QRadioButton *m_portrait, *m_landscape;
  QLineEdit *m_title, *m_author;
};
