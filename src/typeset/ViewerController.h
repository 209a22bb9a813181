#pragma once
// The link to the external viewers: shows the typeset PDF (or an Asymptote file's output) in
// the PDF viewer with a forward search to the caret line, the DVI file in xdvi, and HTML and
// image output in the web browser.  Viewers are started detached and left running.

#include <QObject>
#include <QString>

class TQuorlixForm;
struct ProcessRun;
struct SourcePosition;

class ViewerController : public QObject {
  Q_OBJECT
public:
  explicit ViewerController(TQuorlixForm &form);

public Q_SLOTS:
  // The Show-PDF steps: the output of the project file or the document, by the ".asy"
  // output-format rule, in the PDF viewer or the browser.
  void OpenPdfButtonClick();
  // Shows `PDFFile` in the PDF viewer, at the caret line where the viewer takes a forward
  // search and SyncTeX is on.
  void PDFFileOpen(const QString &PDFFile);
  // Makes the PDF viewer give the file up.  Only a viewer of no known kind needs this: the
  // one this window started last is ended.
  void PDFFileClose(const QString &PDFFile);
  // Shows the DVI file in xdvi (the DVIDriver setting, else xdvi on the PATH).
  void DVIOpenClick();
  // The editor's double-click: the Show-PDF steps when ForwardSearchOnDoubleClick holds.
  void SynEdit1DblClick();

private:
  QString resolvedPdfReader() const;
  SourcePosition caretPosition() const;
  bool startViewer(const ProcessRun &run, qint64 *pid = nullptr);
  bool zathuraShows(const QString &pdf) const;
  void evinceShow(const QString &pdf, const SourcePosition *forward);
  void evinceSyncView(const QString &owner, const QString &source, int line, int column, int triesLeft);
  void endLastViewer();
  void showMessage(const QString &text);

  TQuorlixForm &m_form;
  // The viewer of no known kind this window started last, named by pid and start time so a
  // pid the system has given to another process since is never signalled.
  qint64 m_viewerPid = 0;
  qint64 m_viewerStartTime = -1;
};
