#pragma once
// The TeX environment dialog: the TeX folder, the sources folder, the viewers, the engine and
// language, and the typesetting options.  OK writes sections TeX and PDF of the settings
// file; the caller takes the values into memory with applyTo().  The automatic set-up runs
// off the GUI thread and only fills the fields.

#include "config/AppSettings.h"
#include "config/TeXDetection.h"

#include <QDialog>
#include <functional>

class Prompts;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;

class TeXEnvironmentDialog : public QDialog {
  Q_OBJECT
public:
  TeXEnvironmentDialog(const TAppSettings &settings, Prompts &prompts, QWidget *parent = nullptr);
  ~TeXEnvironmentDialog() override;

  void setHelpHook(std::function<void()> help) { m_help = std::move(help); }
  // What the detection probes: the PATH folders and today's date (the TeX Live year).
  void setDetectionInputs(const QStringList &pathEntries, const QDate &today);

  // The confirmed values into `settings`: the programs "ptex" and "tex" for the display
  // names, the language and JapaneseTeX; with no engine selected the Compiler stays.
  void applyTo(TAppSettings &settings) const;

  bool isDetecting() const { return m_detection != nullptr; }
  void startDetection();

  void accept() override;

signals:
  void detectionFinished();

private:
  void fillEngines();
  void browseFolder(QLineEdit *edit, const QString &title);
  void browseProgram(QLineEdit *edit);
  void finishDetection(const TeXEnvironmentPaths &found);
  bool japaneseChosen() const;
  QString chosenEngine() const;

  TAppSettings m_settings;  // as the dialog opened
  Prompts &m_prompts;
  std::function<void()> m_help;
  QStringList m_pathEntries;
  QDate m_today;

  QLineEdit *m_texBinPath;
  QLineEdit *m_inputPath;
  QLineEdit *m_dviDriver;
  QLineEdit *m_pdfReader;
  QButtonGroup *m_language;
  QListWidget *m_engines;
  QCheckBox *m_syncTeX;
  QSpinBox *m_syncTeXOption;
  QCheckBox *m_sourceSpecial;
  QCheckBox *m_displayCompiling;
  QCheckBox *m_autoDeleteAux;
  QSpinBox *m_timeWait;
  QPushButton *m_autoDetect;
  QProgressBar *m_progress;
  QThread *m_detection = nullptr;
};
