#pragma once
// The link to the external viewers: shows the typeset PDF (or an Asymptote file's output) in
// the PDF viewer with a forward search to the caret line, the DVI file in xdvi, and HTML and
// image output in the web browser.  Viewers are started detached and left running.

#include "workbench/Command.h"

#include <QObject>
#include <QString>

class Workbench;
struct ProcessRun;
struct SourcePosition;

class ViewerController : public QObject {
  Q_OBJECT
public:
  explicit ViewerController(Workbench &bench, QObject *parent = nullptr);

  CommandList commands();

  // The Show-PDF steps: the output of the project file or the document, by the ".asy"
  // output-format rule, in the PDF viewer or the browser.
  void showOutput();
  // The Show-PDF steps for a typeset run's own PDF (named when the run started, whatever the
  // document is now).
  void showPdf(const QString &pdf);
  // A file a program wrote for the user: a PDF in the PDF viewer, anything else (an image, a
  // web page, EPS) with the desktop's program for its type.
  void showOutputFile(const QString &path);
  // Shows `pdf` in the PDF viewer, at the active editor's caret line where the viewer takes
  // a forward search and SyncTeX is on.
  void openPdf(const QString &pdf);
  // Makes the PDF viewer give the file up.  Only a viewer of no known kind needs this: the
  // one this window started last is ended.
  void closePdf(const QString &pdf);
  // Shows the DVI file in xdvi (the DVIDriver setting, else xdvi on the PATH).
  void showDvi();
  // A double click in either editor pane: the Show-PDF steps when ForwardSearchOnDoubleClick
  // holds.
  void onEditorDoubleClicked();

private:
  QString resolvedPdfReader() const;
  SourcePosition caretPosition() const;
  bool startViewer(const ProcessRun &run, qint64 *pid = nullptr);
  bool zathuraShows(const QString &pdf) const;
  void evinceShow(const QString &pdf, const SourcePosition *forward);
  void evinceSyncView(const QString &owner, const QString &source, int line, int column, int triesLeft);
  void endLastViewer();
  void showMessage(const QString &text);

  Workbench &m_bench;
  // The viewer of no known kind this window started last, named by pid and start time so a
  // pid the system has given to another process since is never signalled.
  qint64 m_viewerPid = 0;
  qint64 m_viewerStartTime = -1;
};
