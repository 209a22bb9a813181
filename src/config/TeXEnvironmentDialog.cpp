/*
 * A dialog for editing the TeX and PDF settings: path rows with browse buttons, the reader wait
 * time, language radio buttons, an engine list that refills with the language, and compile
 * options. The widgets start from the settings passed in. applyTo copies widget values into a
 * settings object, and accept writes the TeX and PDF sections to the settings file, closing as
 * accepted only when that write succeeds. Auto detection runs DetectTeXEnvironment on a QThread.
 * The thread passes its result back through a shared_ptr, and the result reaches the path fields
 * on the dialog's thread once the thread finishes.
 */
#include "config/TeXEnvironmentDialog.h"

#include "config/IniFile.h"
#include "workbench/Prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace {
QLineEdit *pathRow(QGridLayout *grid, int row, const QString &caption, const QString &name, QPushButton **button) {
  *button = new QPushButton(caption);
  auto *edit = new QLineEdit;
  edit->setObjectName(name);
  grid->addWidget(*button, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

QCheckBox *checkBox(const QString &caption, const QString &name, bool checked) {
  auto *box = new QCheckBox(caption);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}
} // namespace

TeXEnvironmentDialog::TeXEnvironmentDialog(const TAppSettings &settings, Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_prompts(prompts),
      m_pathEntries(qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts)), m_today(QDate::currentDate()) {
  setObjectName(QStringLiteral("TeXEnvironmentDialog"));
  setWindowTitle(QStringLiteral("TeX環境設定"));
  QFont f = font();
  f.setFamily(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);
  resize(533, 464);

  auto *grid = new QGridLayout;
  QPushButton *binButton, *inputButton, *dviButton, *pdfButton;
  m_texBinPath = pathRow(grid, 0, QStringLiteral("TeX実行ファイルのフォルダー"), QStringLiteral("texBinPathEdit"), &binButton);
  m_inputPath = pathRow(grid, 1, QStringLiteral("TeXソースファイルのフォルダー"), QStringLiteral("inputPathEdit"), &inputButton);
  m_dviDriver = pathRow(grid, 2, QStringLiteral("DVIドライバ"), QStringLiteral("dviDriverEdit"), &dviButton);
  m_pdfReader = pathRow(grid, 3, QStringLiteral("PDF Reader"), QStringLiteral("pdfReaderEdit"), &pdfButton);
  m_texBinPath->setText(settings.TeX.TeXBinPath);
  m_inputPath->setText(settings.TeX.InputPath);
  m_dviDriver->setText(settings.TeX.DVIDriver);
  m_pdfReader->setText(settings.PDF.PDFReader);
  connect(binButton, &QPushButton::clicked, this,
          [this] { browseFolder(m_texBinPath, QStringLiteral("TeX実行ファイルのフォルダ選択")); });
  connect(inputButton, &QPushButton::clicked, this,
          [this] { browseFolder(m_inputPath, QStringLiteral("TeXソースファイルのフォルダ選択")); });
  connect(dviButton, &QPushButton::clicked, this, [this] { browseProgram(m_dviDriver); });
  connect(pdfButton, &QPushButton::clicked, this, [this] { browseProgram(m_pdfReader); });

  m_timeWait = new QSpinBox;
  m_timeWait->setObjectName(QStringLiteral("timeWaitSpin"));
  // The spin box accepts any int, so a stored TimeWait is shown unchanged whatever its sign or
  // size.
  m_timeWait->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  m_timeWait->setSingleStep(10);
  m_timeWait->setValue(settings.PDF.TimeWait);
  grid->addWidget(new QLabel(QStringLiteral("PDF Readerを開くタイミング")), 4, 0);
  grid->addWidget(m_timeWait, 4, 1, Qt::AlignLeft);

  auto *languageBox = new QGroupBox(QStringLiteral("言語"));
  auto *languageLayout = new QVBoxLayout(languageBox);
  m_language = new QButtonGroup(this);
  auto *japanese = new QRadioButton(JapaneseLanguageName());
  japanese->setObjectName(QStringLiteral("japaneseRadio"));
  auto *english = new QRadioButton(EnglishLanguageName());
  english->setObjectName(QStringLiteral("englishRadio"));
  m_language->addButton(japanese, 0);
  m_language->addButton(english, 1);
  languageLayout->addWidget(japanese);
  languageLayout->addWidget(english);
  languageLayout->addStretch();

  m_engines = new QListWidget;
  m_engines->setObjectName(QStringLiteral("engineList"));
  auto *engineColumn = new QVBoxLayout;
  engineColumn->addWidget(new QLabel(QStringLiteral("TeXエンジン")));
  engineColumn->addWidget(m_engines);

  m_syncTeX = checkBox(QStringLiteral("SyncTeX"), QStringLiteral("syncTeXCheck"), settings.TeX.SyncTeX);
  m_syncTeXOption = new QSpinBox;
  m_syncTeXOption->setObjectName(QStringLiteral("syncTeXOptionSpin"));
  // With a range of -1 to 1 and a step of 2, the arrows jump between -1 and 1; a stored 0 is still
  // shown as is.
  m_syncTeXOption->setRange(-1, 1);
  m_syncTeXOption->setSingleStep(2);
  m_syncTeXOption->setValue(settings.TeX.SyncTeXOption);
  m_sourceSpecial = checkBox(QStringLiteral("Source special (非推奨)"), QStringLiteral("sourceSpecialCheck"),
                             settings.TeX.SourceSpecial);
  m_displayCompiling = checkBox(QStringLiteral("ｺﾝﾊﾟｲﾙ画面を表示する"), QStringLiteral("displayCompilingCheck"),
                                settings.TeX.DisplayCompiling);
  m_autoDeleteAux = checkBox(QStringLiteral("aux等の中間ファイルを終了時に削除する"), QStringLiteral("autoDeleteAuxCheck"),
                             settings.TeX.AutoDeleteAux);
  auto *options = new QVBoxLayout;
  auto *sync = new QHBoxLayout;
  sync->addWidget(m_syncTeX);
  sync->addWidget(m_syncTeXOption);
  sync->addStretch();
  options->addLayout(sync);
  options->addWidget(m_sourceSpecial);
  options->addWidget(m_displayCompiling);
  options->addWidget(m_autoDeleteAux);
  options->addStretch();

  auto *middle = new QHBoxLayout;
  middle->addWidget(languageBox);
  middle->addLayout(engineColumn, 1);
  middle->addLayout(options, 1);

  m_autoDetect = new QPushButton(QStringLiteral("TeX環境を自動設定する"));
  m_autoDetect->setObjectName(QStringLiteral("autoDetectButton"));
  connect(m_autoDetect, &QPushButton::clicked, this, &TeXEnvironmentDialog::startDetection);
  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("detectionProgress"));
  // The 10 to 90 range matches the values set when detection starts and finishes.
  m_progress->setRange(10, 90);
  m_progress->hide();

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton *help = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("helpButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // m_help may be unset; the button then does nothing.
  connect(help, &QPushButton::clicked, this, [this] {
    if (m_help)
      m_help();
  });

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(middle, 1);
  layout->addWidget(m_autoDetect, 0, Qt::AlignLeft);
  layout->addWidget(m_progress);
  layout->addWidget(buttons);

  // The language chosen refills the engine list; the stored engine is then selected by the
  // first letter of its name.
  connect(m_language, &QButtonGroup::idClicked, this, [this] { fillEngines(); });
  (settings.JapaneseTeX ? japanese : english)->setChecked(true);
  // This is called explicitly because checking a radio button from code does not emit idClicked,
  // so the list would otherwise stay empty.
  fillEngines();
  const int row = TeXEngineRow(settings.TeX.Compiler, settings.JapaneseTeX);
  // fillEngines has already selected row 0. Clearing the selection for an unknown Compiler makes
  // chosenEngine return empty, so applyTo and accept keep the stored value instead of the first
  // engine.
  m_engines->setCurrentRow(row >= 0 && row < m_engines->count() ? row : -1);
  if (row < 0 || row >= m_engines->count())
    m_engines->clearSelection();
}

// Waiting keeps the QThread object from being left running after the dialog is gone.
TeXEnvironmentDialog::~TeXEnvironmentDialog() {
  // The detection only probes a bounded list of files: waiting for it is short.
  if (m_detection)
    m_detection->wait();
}

void TeXEnvironmentDialog::setDetectionInputs(const QStringList &pathEntries, const QDate &today) {
  m_pathEntries = pathEntries;
  m_today = today;
}

// Anything but the English button, including no button checked, counts as Japanese.
bool TeXEnvironmentDialog::japaneseChosen() const { return m_language->checkedId() != 1; }

QString TeXEnvironmentDialog::chosenEngine() const {
  const QList<QListWidgetItem *> selected = m_engines->selectedItems();
  // Empty when no row is selected; applyTo and accept then leave Compiler as it was.
  return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

void TeXEnvironmentDialog::fillEngines() {
  m_engines->clear();
  m_engines->addItems(TeXEngineNames(japaneseChosen()));
  // The rows of the two lists differ, so a language change always selects the first engine of the
  // new list.
  m_engines->setCurrentRow(0);
}

void TeXEnvironmentDialog::browseFolder(QLineEdit *edit, const QString &title) {
  const QString folder = QFileDialog::getExistingDirectory(this, title, edit->text());
  // An empty result means the user cancelled, and the text is kept.
  if (!folder.isEmpty())
    edit->setText(QDir::toNativeSeparators(folder));
}

void TeXEnvironmentDialog::browseProgram(QLineEdit *edit) {
  // The file dialog starts in the folder of the current program; with empty text it picks its own
  // start folder.
  const QString start = edit->text().isEmpty() ? QString() : QFileInfo(edit->text()).absolutePath();
  const QString file = QFileDialog::getOpenFileName(this, QString(), start, QStringLiteral("すべてのﾌｧｲﾙ (*)"));
  if (!file.isEmpty())
    edit->setText(file);
}

void TeXEnvironmentDialog::startDetection() {
  // Only one detection runs at a time; the button is also disabled until it ends.
  if (m_detection)
    return;
  m_progress->setValue(10);
  m_progress->show();
  m_autoDetect->setEnabled(false);
  // Detection starts from the fields as they are now, so unsaved edits count as current values.
  const TeXEnvironmentPaths current{m_texBinPath->text(), m_dviDriver->text(), m_pdfReader->text()};
  auto found = std::make_shared<TeXEnvironmentPaths>();
  // The thread captures only copies and the shared_ptr, nothing of the dialog, so it reads no
  // widget off the GUI thread.
  m_detection = QThread::create([found, current, entries = m_pathEntries, today = m_today] {
    *found = DetectTeXEnvironment(current, entries, today, [](const QString &path) {
      const QFileInfo info(path);
      return info.isFile() && info.isExecutable();
    });
  });
  // The dialog lives on the GUI thread, so this runs there after the thread ends. m_detection is
  // cleared before finishDetection so that a new detection can start. deleteLater is used because
  // the thread object is the sender.
  connect(m_detection, &QThread::finished, this, [this, found] {
    m_detection->deleteLater();
    m_detection = nullptr;
    finishDetection(*found);
  });
  m_detection->start();
}

void TeXEnvironmentDialog::finishDetection(const TeXEnvironmentPaths &found) {
  // All three fields are overwritten; where nothing was found, DetectTeXEnvironment returned the
  // value the field already held.
  m_texBinPath->setText(found.texBinPath);
  m_dviDriver->setText(found.dviDriver);
  m_pdfReader->setText(found.pdfReader);
  m_progress->setValue(90);
  m_prompts.showConfirmation(QStringLiteral("検索が終了しました．TeXsソースファイルのフォルダー\r\n"
                                            "を手動設定してから[OK]ボタンを押してください．"));
  m_progress->hide();
  m_autoDetect->setEnabled(true);
  // Emitted after the button is re-enabled, so a receiver can start another detection.
  emit detectionFinished();
}

void TeXEnvironmentDialog::applyTo(TAppSettings &settings) const {
  settings.TeX.TeXBinPath = m_texBinPath->text();
  settings.TeX.InputPath = m_inputPath->text();
  settings.TeX.DVIDriver = m_dviDriver->text();
  settings.PDF.PDFReader = m_pdfReader->text();
  settings.PDF.TimeWait = m_timeWait->value();
  // The list's name becomes the program, e.g. "jPlain" becomes "ptex". No selection keeps the old
  // Compiler.
  if (const QString engine = chosenEngine(); !engine.isEmpty())
    settings.TeX.Compiler = TeXEngineProgram(engine);
  settings.JapaneseTeX = japaneseChosen();
  // Language is stored as the display text of the chosen radio button.
  settings.TeX.Language = settings.JapaneseTeX ? JapaneseLanguageName() : EnglishLanguageName();
  settings.TeX.SourceSpecial = m_sourceSpecial->isChecked();
  settings.TeX.AutoDeleteAux = m_autoDeleteAux->isChecked();
  settings.TeX.DisplayCompiling = m_displayCompiling->isChecked();
  settings.TeX.SyncTeX = m_syncTeX->isChecked();
  settings.TeX.SyncTeXOption = m_syncTeXOption->value();
}

void TeXEnvironmentDialog::accept() {
  // The file gets the engine's name as the list shows it ("jPlain"); memory gets the program.
  TAppSettings written = m_settings;
  applyTo(written);
  const QString engine = chosenEngine();
  // This overrides applyTo's program name: the file keeps "jPlain", and TeXEngineRow maps both
  // forms back to the same row.
  written.TeX.Compiler = engine.isEmpty() ? m_settings.TeX.Compiler : engine;
  if (!written.TeX.InputPath.isEmpty())
    QDir().mkpath(written.TeX.InputPath);
  QString error;
  // On failure the error is shown and the dialog closes as rejected, so the caller sees Rejected
  // even though the user pressed OK.
  if (!IniFile::update(m_settings.SettingsFile, [&written](IniFile &ini) { written.writeTeXAndPDF(ini); }, &error)) {
    m_prompts.showError(error);
    reject();
    return;
  }
  // The dialog is accepted only after the file write has succeeded.
  QDialog::accept();
}
