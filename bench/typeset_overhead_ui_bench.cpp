// The editor's own share of a typeset run: saving, building the command lines, starting and
// waiting for the programs, reading the log.  The engine and dvipdfmx are stand-ins that
// exit at once (/bin/true), and the log beside the document is a clean one, so what remains
// is the editor's work plus two process starts.  No box is shown: the viewer step finds no
// PDF and would otherwise wait for an OK.

#include "app/MainWindow.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "typeset/LogWindow.h"
#include "typeset/TypesetController.h"
#include "workbench/Prompts.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
class SilentPrompts final : public Prompts {
public:
  void showError(const QString &) override {}
  void showWarning(const QString &) override {}
  QMessageBox::StandardButton askYesNoCancel(const QString &, QMessageBox::StandardButton) override {
    return QMessageBox::Cancel;
  }
  bool askYesNo(const QString &) override { return true; }
  bool askToProceed(const QString &, const QString &) override { return true; }
  void showConfirmation(const QString &) override {}
  void showPlain(const QString &) override {}
  int runDialog(QDialog &) override { return 0; }
};
}  // namespace

static void BM_TypesetOverhead(benchmark::State &state) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("bin");
  QFile::link("/bin/true", dir.filePath("bin/platex"));
  QFile::link("/bin/true", dir.filePath("bin/dvipdfmx"));
  QFile ini(dir.filePath("quorlix.Ini"));
  ini.open(QIODevice::WriteOnly);
  ini.write(("[TeX]\r\nCompiler=pLaTeX\r\nTeXBinPath=" + dir.filePath("bin") + "\r\n").toUtf8());
  ini.close();
  qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
  QFile tex(dir.filePath("a.tex"));
  tex.open(QIODevice::WriteOnly);
  tex.write(QByteArray("\\documentclass[a4paper]{jarticle}\n\\begin{document}\n") +
            QByteArray("日本語の段落です。\n").repeated(2000) + "\\end{document}\n");
  tex.close();
  QFile log(dir.filePath("a.log"));
  log.open(QIODevice::WriteOnly);
  log.write(QByteArray("This is e-pTeX\nOutput written on a.dvi (40 pages, 1234 bytes).\n").repeated(200));
  log.close();

  MainWindow form;
  form.setPrompts(std::make_unique<SilentPrompts>());
  auto *typeset = form.typesetController();
  form.documentController()->openFile(dir.filePath("a.tex"));
  for (auto _ : state) {
    form.documentEditor()->setDocumentModified(true);
    typeset->typeset();
  }
  form.documentEditor()->setDocumentModified(false);
}
BENCHMARK(BM_TypesetOverhead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
