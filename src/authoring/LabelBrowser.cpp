/*
 * Runs a label picker dialog. The constructor builds a splitter with the file list, the entry list
 * and a sort box on the left and a read-only source view with OK and Cancel on the right, and
 * restores its place from the settings file. load() puts a text into the view and scans it into
 * entries. Choosing an entry moves the view to it, choosing a file reloads the view and list, and
 * the sort box reorders the list. done() writes the place back, and chosenKey() gives the caller
 * the selected entry's key.
 */
#include "authoring/LabelBrowser.h"

#include "authoring/LabelSources.h"
#include "config/IniFile.h"
#include "document/TextStore.h"
#include "editor/TextEditor.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One section holds all five keys, read in the constructor and written back in done().
const QString kSection = QStringLiteral("LabelWindow");
// Each list item carries its key and row, so the list can be reordered by sorting without losing
// which entry an item stands for.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;
// The floor for both panels, and for the view's share when showEvent splits the width.
constexpr int kPanelMinimum = 24;

} // namespace

LabelBrowser::LabelBrowser(QWidget *parent, const LabelBrowserSetup &setup) : QDialog(parent), m_setup(setup) {
  setObjectName(QStringLiteral("LabelSForm"));
  setWindowTitle(setup.title);

  m_filePanel = new QWidget;
  m_filePanel->setObjectName(QStringLiteral("Panel1"));
  m_filePanel->setMinimumWidth(kPanelMinimum);
  m_fileCaption = new QLabel(QStringLiteral("ﾌｧｲﾙ名"));
  m_fileList = new QListWidget;
  m_fileList->setObjectName(QStringLiteral("FileListBox"));
  auto *listCaption = new QLabel(setup.listCaption);
  listCaption->setObjectName(QStringLiteral("Label1"));
  m_sortBox = new QCheckBox(QStringLiteral("ソートする"));
  m_sortBox->setObjectName(QStringLiteral("LabelSortCheckBox"));
  m_labelList = new QListWidget;
  m_labelList->setObjectName(QStringLiteral("LabelListBox"));
  auto *listHeader = new QHBoxLayout;
  listHeader->addWidget(listCaption, 1);
  listHeader->addWidget(m_sortBox);
  auto *fileLayout = new QVBoxLayout(m_filePanel);
  fileLayout->addWidget(m_fileCaption);
  fileLayout->addWidget(m_fileList, 1);
  fileLayout->addLayout(listHeader);
  fileLayout->addWidget(m_labelList, 3);

  auto *viewPanel = new QWidget;
  viewPanel->setObjectName(QStringLiteral("Panel2"));
  viewPanel->setMinimumWidth(kPanelMinimum);
  auto *viewCaption = new QLabel(setup.viewCaption);
  viewCaption->setObjectName(QStringLiteral("Label2"));
  m_view = new TextEditor;
  m_view->setObjectName(QStringLiteral("LabelsEditor"));
  m_view->setRightEdge(0);
  m_view->setEditorFont(QFont(setup.fontName, setup.fontSize));
  auto *ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral("キャンセル"));
  cancel->setObjectName(QStringLiteral("CancelButton"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto *viewLayout = new QVBoxLayout(viewPanel);
  viewLayout->addWidget(viewCaption);
  viewLayout->addWidget(m_view, 1);
  viewLayout->addLayout(buttons);

  m_splitter = new QSplitter(Qt::Horizontal);
  m_splitter->setObjectName(QStringLiteral("Splitter1"));
  m_splitter->setChildrenCollapsible(false);
  m_splitter->addWidget(m_filePanel);
  m_splitter->addWidget(viewPanel);
  // Extra width from resizing goes to the view panel, so the list keeps the width it was given.
  m_splitter->setStretchFactor(1, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_splitter);

  IniFile ini;
  ini.load(setup.settingsFile);
  setGeometry(ini.readInteger(kSection, QStringLiteral("Left"), 120), ini.readInteger(kSection, QStringLiteral("Top"), 160),
              ini.readInteger(kSection, QStringLiteral("Width"), 620), ini.readInteger(kSection, QStringLiteral("Height"), 380));
  // Only stored here: the splitter cannot take it until the window has its real size (see
  // showEvent).
  m_listWidth = ini.readInteger(kSection, QStringLiteral("LabelWidth"), 300);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // An entry becoming current, by the user or by the preselection below, shows it in the view.
  connect(m_labelList, &QListWidget::currentRowChanged, this, &LabelBrowser::showEntry);
  connect(m_sortBox, &QCheckBox::toggled, this, &LabelBrowser::setSorted);

  // The file list only makes sense for a document that is a file: an untitled one has no folder.
  m_fileCaption->hide();
  m_fileList->hide();
  const QFileInfo document(setup.documentPath);
  if (!setup.documentPath.isEmpty() && document.isFile()) {
    m_files = TeXFilesBeside(setup.documentPath);
    // The document's name is always in the list, so the index is found; the clamp keeps 0 in any
    // case.
    m_shownFileIndex = std::max<int>(m_files.indexOf(document.fileName()), 0);
    m_fileList->addItems(m_files);
    m_fileList->setCurrentRow(m_shownFileIndex);
    m_fileCaption->show();
    m_fileList->show();
  }
  // Connected only after the initial row is set, so that setting it does not reload through
  // chooseFile.
  connect(m_fileList, &QListWidget::currentRowChanged, this, &LabelBrowser::chooseFile);

  // The view stays hidden until an entry is shown; showEntry shows it and chooseFile hides it
  // again.
  m_view->hide();
  load(setup.documentText);
  // This fires showEntry. Example: entries on rows 3, 10, 10 and 20 with the caret on row 12
  // preselect index 2, the second entry on row 10.
  if (!m_entries.isEmpty())
    m_labelList->setCurrentRow(PreselectedLabelEntry(m_entries, setup.caretRowHint));
}

std::optional<QString> LabelBrowser::chosenKey() const {
  // Read from the selection, not the current row, so after setSorted clears the selection nothing
  // is chosen until the user picks again.
  const QList<QListWidgetItem *> selected = m_labelList->selectedItems();
  if (selected.isEmpty())
    return std::nullopt;
  return selected.first()->data(kKeyRole).toString();
}

void LabelBrowser::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Before the window is laid out the splitter would scale the width it is given to its own,
  // and the stored width would drift a little with every use.
  if (!m_sized) {
    m_sized = true;
    // Example: a splitter 620 wide with a 5-pixel handle and a stored width of 300 gives the view
    // 315. A narrow window gives the view kPanelMinimum.
    m_splitter->setSizes({m_listWidth, std::max(m_splitter->width() - m_splitter->handleWidth() - m_listWidth, kPanelMinimum)});
  }
}

// Runs for OK and Cancel alike, so the place is saved either way.
void LabelBrowser::done(int result) {
  const QRect g = geometry();
  // A browser that was never shown (answered in its place) keeps the width it was given.
  const int listWidth = m_sized ? m_filePanel->width() : m_listWidth;
  // Nothing is written without a settings file.
  if (!m_setup.settingsFile.isEmpty())
    IniFile::update(m_setup.settingsFile, [&](IniFile &ini) {
      ini.writeInteger(kSection, QStringLiteral("Left"), g.left());
      ini.writeInteger(kSection, QStringLiteral("Top"), g.top());
      ini.writeInteger(kSection, QStringLiteral("Width"), g.width());
      ini.writeInteger(kSection, QStringLiteral("Height"), g.height());
      ini.writeInteger(kSection, QStringLiteral("LabelWidth"), listWidth);
    });
  QDialog::done(result);
}

void LabelBrowser::load(const QString &text) {
  // Scintilla refuses any change to a read-only document, a new text included.
  m_view->setReadOnly(false);
  m_view->setDocumentText(text);
  m_view->setReadOnly(true);
  // Keyed from the view's own text, so the rows ScanLabels counts and the offsets showEntry
  // searches refer to what the view holds.
  m_viewText = m_view->documentText();
  m_entries = ScanLabels(m_viewText, m_setup.searchPrefix);
  fillList(m_entries);
}

void LabelBrowser::fillList(const QList<LabelEntry> &entries) {
  // Without the blocker, clearing and refilling would call showEntry for passing rows. Row -1
  // leaves no entry current.
  const QSignalBlocker quiet(m_labelList);
  m_labelList->clear();
  for (const LabelEntry &entry : entries) {
    auto *item = new QListWidgetItem(LabelEntryText(entry), m_labelList);
    item->setData(kKeyRole, entry.key);
    item->setData(kRowRole, entry.row);
  }
  m_labelList->setCurrentRow(-1);
}

void LabelBrowser::chooseFile(int index) {
  // Choosing the file already shown does nothing, so its list and sort state stay as they are.
  if (index < 0 || index >= m_files.size() || index == m_shownFileIndex)
    return;
  {
    // A new list arrives in text order, so the box is unchecked to match. The blocker keeps
    // setSorted from refilling the list from the old entries.
    const QSignalBlocker quiet(m_sortBox);
    m_sortBox->setChecked(false);
  }
  m_view->hide();
  const QString path = QFileInfo(m_setup.documentPath).dir().filePath(m_files[index]);
  // The document itself is shown as it is in the editor, not as last saved.
  const bool isDocument = QFileInfo(path).absoluteFilePath() == QFileInfo(m_setup.documentPath).absoluteFilePath();
  // An unreadable file gives an empty text and so an empty list.
  load(isDocument ? m_setup.documentText : ReadTeXSource(path));
  m_shownFileIndex = index;
}

void LabelBrowser::showEntry(int listRow) {
  // Row -1 comes from fillList's reset.
  QListWidgetItem *item = listRow < 0 ? nullptr : m_labelList->item(listRow);
  if (!item)
    return;
  const QString key = item->data(kKeyRole).toString();
  const int row = item->data(kRowRole).toInt();
  m_view->show();
  // Column 1, so the search below starts at the beginning of the entry's row.
  m_view->setCaret(row, 1);
  // The occurrence itself, not the first place the key's letters turn up on its row ("a"
  // would otherwise be found inside "\label").
  const qsizetype at = m_viewText.indexOf(m_setup.searchPrefix + key, m_view->caretIndex(), Qt::CaseInsensitive);
  if (at >= 0) {
    int startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    // Only the key is selected, not the prefix before it.
    const qsizetype keyStart = at + m_setup.searchPrefix.size();
    LineColumnAt(m_viewText, keyStart, &startLine, &startColumn);
    LineColumnAt(m_viewText, keyStart + key.size(), &endLine, &endColumn);
    m_view->select(startLine, startColumn, endLine, endColumn);
  }
  // Scrolls so that the entry's row is at the top of the view.
  m_view->setTopLine(row);
}

void LabelBrowser::setSorted(bool sorted) {
  // The copy is sorted, so m_entries keeps text order and unchecking restores it.
  QList<LabelEntry> entries = m_entries;
  if (sorted)
    std::stable_sort(entries.begin(), entries.end(), [](const LabelEntry &a, const LabelEntry &b) {
      return QString::compare(LabelEntryText(a), LabelEntryText(b), Qt::CaseInsensitive) < 0;
    });
  fillList(entries);
  m_labelList->clearSelection();
  // Focus goes back to the list, so the user can go on choosing with the arrow keys.
  m_labelList->setFocus();
}
