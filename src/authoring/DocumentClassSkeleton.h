#pragma once
// The document class wizard without its dialog: what it offers for the document's language
// and typesetting engine, and the skeleton it writes from the author's choices.

#include <QString>
#include <QStringList>

// The document is Japanese when the language setting names Japanese.
bool IsJapaneseDocument(const QString &language);

// The class list, in order, for the document's language and engine (the engine's setting
// value, compared exactly).
QStringList DocumentClassItems(bool japanese, const QString &compiler);
// The class item that turns the paper list into the slide-theme list.
QString SlideClassItem();
// The heading of the class list.
QString DocumentClassHeading(bool japanese);
// Vertical writing is offered to Japanese documents of the engines whose classes have it.
bool VerticalWritingOffered(bool japanese, const QString &compiler);

// Paper sizes offered, and the one selected at first.
QStringList PaperItems(bool japanese);
QString DefaultPaperItem(bool japanese);
QStringList SizeItems();
QString DefaultSizeItem();
QStringList PackageItems();
QStringList SlideThemes();

// "小論文 (jsarticle)" → "jsarticle"; an item without parentheses is the class itself.
QString DocumentClassName(const QString &classItem);
// "A4j" → "a4j", "A4" → "a4paper"; empty for anything else.
QString PaperCode(const QString &paperItem);

struct DocumentClassChoices {
  bool japanese = true;
  QString compiler;          // the engine setting
  QString classItem;         // an item of DocumentClassItems()
  QString paperItem;         // an item of PaperItems(), or the theme of the slide class; empty: none
  QString sizeItem;          // an item of SizeItems()
  QStringList packages;      // items of PackageItems(), any order
  bool twoColumns = false;
  bool noTitle = false;
  bool vertical = false;
  bool landscape = false;
  QString title;
  QString author;
};

// The "[…]" options of \documentclass (empty when there are none).
QString DocumentClassOptions(const DocumentClassChoices &choices);
// The whole document, "\n" for each line break, from \documentclass to \end{document}, with
// three empty rows before \end{document} for the text.
QString DocumentClassSkeleton(const DocumentClassChoices &choices);
