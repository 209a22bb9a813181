/*
 * Builds the document class wizard's form and keeps its middle list in step with the chosen class.
 * The constructor fills the class, size and package lists from the skeleton functions and lays
 * every widget on one grid. It then shows the paper sizes and selects the first class. classChosen
 * switches the middle list between paper sizes and slide themes, hiding the options slides do not
 * use. choices() reads the widgets back into a DocumentClassChoices for DocumentClassSkeleton.
 */
#include "authoring/DocumentClassDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QListWidget *NewList(QWidget *parent, const char *name, const QStringList &items) {
  auto *list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->addItems(items);
  return list;
}

QLabel *NewLabel(QWidget *parent, const char *name, const QString &text, QWidget *buddy = nullptr) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  if (buddy)
    label->setBuddy(buddy);
  return label;
}

// Selects the first exact match; when nothing matches, the list's current item is left as it was.
void SelectText(QListWidget *list, const QString &text) {
  const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
  if (!found.isEmpty())
    list->setCurrentItem(found.first());
}

} // namespace

DocumentClassDialog::DocumentClassDialog(QWidget *parent, bool japanese, const QString &compiler,
                                         const QFont &answerFont)
    : QDialog(parent), m_japanese(japanese), m_compiler(compiler) {
  setObjectName(QStringLiteral("DocClass"));
  setWindowTitle(QStringLiteral("文書ｸﾗｽの設定"));

  // The class list depends on language and engine; a non-Japanese document gets five items, ending
  // with the slide class.
  m_classes = NewList(this, "ListBox1", DocumentClassItems(japanese, compiler));
  m_classLabel = NewLabel(this, "Label1", DocumentClassHeading(japanese), m_classes);
  // The paper list and its label start empty; showPaperSizes below fills both.
  m_papers = NewList(this, "ListBox2", {});
  m_paperLabel = NewLabel(this, "Label2", QString(), m_papers);
  m_sizes = NewList(this, "ListBox3", SizeItems());
  m_sizeLabel = NewLabel(this, "Label3", QStringLiteral("文字サイズ"), m_sizes);
  m_packages = NewList(this, "ListBox4", PackageItems());
  // Several packages can be ticked at once; choices() collects every selected item.
  m_packages->setSelectionMode(QAbstractItemView::MultiSelection);
  auto *packageLabel = NewLabel(this, "Label4", QStringLiteral("使用するパッケージ"), m_packages);

  m_twoColumns = new QCheckBox(QStringLiteral("2段組をする"), this);
  m_twoColumns->setObjectName(QStringLiteral("CheckBox1"));
  m_noTitle = new QCheckBox(QStringLiteral("タイトルを付けない"), this);
  m_noTitle->setObjectName(QStringLiteral("CheckBox2"));
  m_vertical = new QCheckBox(QStringLiteral("縦組"), this);
  m_vertical->setObjectName(QStringLiteral("CheckBox3"));
  // The vertical-writing box is hidden where it is not offered, for example under XeLaTeX.
  m_vertical->setVisible(VerticalWritingOffered(japanese, compiler));

  m_orientation = new QGroupBox(QStringLiteral("用紙の向き"), this);
  m_orientation->setObjectName(QStringLiteral("RadioGroup1"));
  m_portrait = new QRadioButton(QStringLiteral("縦向き"), m_orientation);
  m_landscape = new QRadioButton(QStringLiteral("横向き"), m_orientation);
  // Portrait is preset; only the landscape button is read back in choices().
  m_portrait->setChecked(true);
  auto *orientationLayout = new QVBoxLayout(m_orientation);
  orientationLayout->addWidget(m_portrait);
  orientationLayout->addWidget(m_landscape);

  m_title = new QLineEdit(this);
  m_title->setObjectName(QStringLiteral("Title"));
  m_author = new QLineEdit(this);
  m_author->setObjectName(QStringLiteral("Author"));
  // Title and author are typed as they will read in the editor.
  m_title->setFont(answerFont);
  m_author->setFont(answerFont);
  auto *titleLabel = NewLabel(this, "Label5", QStringLiteral("タイトル"), m_title);
  auto *authorLabel = NewLabel(this, "Label6", QStringLiteral("著者\u3000"), m_author);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn2"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *grid = new QGridLayout(this);
  grid->addWidget(m_classLabel, 0, 0);
  grid->addWidget(m_classes, 1, 0, 3, 1);
  grid->addWidget(m_paperLabel, 0, 1);
  grid->addWidget(m_papers, 1, 1, 3, 1);
  grid->addWidget(m_sizeLabel, 0, 2);
  grid->addWidget(m_sizes, 1, 2);
  grid->addWidget(m_orientation, 2, 2);
  grid->addWidget(packageLabel, 4, 0);
  grid->addWidget(m_packages, 5, 0, 3, 2);
  grid->addWidget(m_twoColumns, 5, 2);
  grid->addWidget(m_noTitle, 6, 2);
  grid->addWidget(m_vertical, 7, 2);
  grid->addWidget(titleLabel, 8, 0);
  grid->addWidget(m_title, 8, 1, 1, 2);
  grid->addWidget(authorLabel, 9, 0);
  grid->addWidget(m_author, 9, 1, 1, 2);
  grid->addWidget(buttons, 10, 0, 1, 3);
  // Lists as tall as their items, and the form keeps its shape while the slide class hides
  // what slides do not use.
  auto fitRows = [](QListWidget *list, int rows) {
    // The height is rows times the first row's height, plus both frame edges and a 4-pixel margin.
    // For example, 3 rows of 20 pixels with a 1-pixel frame give 66.
    list->setFixedHeight(list->sizeHintForRow(0) * rows + 2 * list->frameWidth() + 4);
  };
  fitRows(m_sizes, 3);
  fitRows(m_packages, int(PackageItems().size()));
  // These widgets keep their space while hidden, so showThemes does not make the grid collapse.
  for (QWidget *w : std::initializer_list<QWidget *>{m_twoColumns, m_noTitle, m_vertical, m_sizeLabel, m_sizes, m_orientation}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  // The base size is given for 96 dpi and scaled by the screen's logical dpi; at 144 dpi, 545
  // becomes 817 through integer division.
  resize(545 * logicalDpiX() / 96, 459 * logicalDpiY() / 96);

  // The paper list is filled before any class is selected.
  showPaperSizes();
  // The first class is chosen even where the trimmed list would leave none selected.
  m_classes->setCurrentRow(0);
  // The constructor calls showThemes itself here because the signal is not yet connected; this
  // applies only when the first class is the slide class.
  if (m_classes->currentItem() && m_classes->currentItem()->text() == SlideClassItem())
    showThemes();
  connect(m_classes, &QListWidget::currentRowChanged, this, &DocumentClassDialog::classChosen);
  m_classes->setFocus();
}

void DocumentClassDialog::classChosen() {
  const QListWidgetItem *item = m_classes->currentItem();
  // Leaving the slide class refills the paper sizes only when the label no longer reads 用紙サイズ.
  // Moving between two non-slide classes therefore keeps the paper and type size already picked.
  if (item && item->text() == SlideClassItem())
    showThemes();
  else if (m_paperLabel->text() != QLatin1String("用紙サイズ"))
    showPaperSizes();
}

void DocumentClassDialog::showPaperSizes() {
  m_papers->clear();
  m_papers->addItems(PaperItems(m_japanese));
  SelectText(m_papers, DefaultPaperItem(m_japanese));
  m_paperLabel->setText(QStringLiteral("用紙サイズ"));
  SelectText(m_sizes, DefaultSizeItem());
  // Unhides what showThemes hid. The vertical box again follows the language and engine rather
  // than being shown outright.
  for (QWidget *w : std::initializer_list<QWidget *>{m_twoColumns, m_noTitle, m_sizeLabel, m_sizes, m_orientation})
    w->show();
  m_vertical->setVisible(VerticalWritingOffered(m_japanese, m_compiler));
}

void DocumentClassDialog::showThemes() {
  for (QWidget *w :
       std::initializer_list<QWidget *>{m_twoColumns, m_noTitle, m_vertical, m_sizeLabel, m_sizes, m_orientation})
    w->hide();
  m_papers->clear();
  m_papers->addItems(SlideThemes());
  // No theme is chosen until the author picks one.
  m_papers->setCurrentRow(-1);
  m_papers->clearSelection();
  m_paperLabel->setText(QStringLiteral("テーマ"));
}

QString DocumentClassDialog::selectedText(const QListWidget *list) {
  const QList<QListWidgetItem *> selected = list->selectedItems();
  // Reads the selection rather than the current item; a current but unselected row yields an empty
  // string.
  return selected.isEmpty() ? QString() : selected.first()->text();
}

DocumentClassChoices DocumentClassDialog::choices() const {
  DocumentClassChoices c;
  c.japanese = m_japanese;
  c.compiler = m_compiler;
  // Falls back to the first class when none is current; an empty class list gives an empty
  // classItem.
  const QListWidgetItem *chosen = m_classes->currentItem() ? m_classes->currentItem() : m_classes->item(0);
  c.classItem = chosen ? chosen->text() : QString();
  c.paperItem = selectedText(m_papers);
  c.sizeItem = selectedText(m_sizes);
  for (const QListWidgetItem *item : m_packages->selectedItems())
    c.packages << item->text();
  c.twoColumns = m_twoColumns->isChecked();
  c.noTitle = m_noTitle->isChecked();
  // A ticked box is ignored where vertical writing is not offered.
  c.vertical = m_vertical->isChecked() && VerticalWritingOffered(m_japanese, m_compiler);
  c.landscape = m_landscape->isChecked();
  c.title = m_title->text();
  c.author = m_author->text();
  return c;
}
