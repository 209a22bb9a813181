/*
 * Tests how the typesetting command lines are built: the TeX engine run, the dvipdfmx run and the
 * helpers around them. Each engine case turns a few settings fields into a TAppSettings through
 * SettingsFor. It passes that, with a source path and encoding, to BuildTeXRun and compares the
 * program path, argument list and working folder. Further tests cover looking a program up on the
 * search path, which engine names count as PDF engines, how a project file's encoding is chosen,
 * reading the paper size from the \documentclass line, and the message for a program that cannot
 * start.
 */
#include "typeset/CompileCommand.h"

#include "config/AppSettings.h"
#include "document/TextEncoding.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// These paths are never created. The expected results show the builders work from the strings
// alone, splitting each path into folder, stem and file name.
const QString kBin = QStringLiteral("/opt/tex/bin");
const QString kDocument = QStringLiteral("/home/u/doc/a.tex");
const QString kProject = QStringLiteral("/home/u/proj/main.tex");

// One table row holds the settings inputs, whether the project path replaces the document, the
// encoding, and the expected program name and arguments.
struct TeXRunCase {
  const char *name;
  const char *compiler;
  bool japanese;
  bool syncTeX;
  // This becomes the number after -synctex=; the rows use both 1 and -1.
  int syncTeXOption;
  bool sourceSpecial;
  bool project;
  int encoding;
  const char *program;            // below kBin
  QStringList arguments;
};

// Gives each parameterised test the row's name instead of a dump of the struct's bytes.
void PrintTo(const TeXRunCase &c, std::ostream *os) { *os << c.name; }

// Only these fields are set; every other setting keeps the TAppSettings default.
TAppSettings SettingsFor(const char *compiler, bool japanese, bool syncTeX, int option, bool src) {
  TAppSettings settings;
  settings.TeX.TeXBinPath = kBin;
  settings.TeX.Compiler = QString::fromUtf8(compiler);
  settings.JapaneseTeX = japanese;
  settings.TeX.SyncTeX = syncTeX;
  settings.TeX.SyncTeXOption = option;
  settings.TeX.SourceSpecial = src;
  return settings;
}

class TeXRunTest : public ::testing::TestWithParam<TeXRunCase> {};

TEST_P(TeXRunTest, BuildsProgramArgumentsAndFolder) {
  const TeXRunCase &c = GetParam();
  const TAppSettings settings = SettingsFor(c.compiler, c.japanese, c.syncTeX, c.syncTeXOption, c.sourceSpecial);
  // The braces hold the source path and its encoding; the project path replaces the document when
  // the row asks for it.
  const ProcessRun run = BuildTeXRun(settings, {c.project ? kProject : kDocument, c.encoding});
  EXPECT_EQ(run.program, kBin + u'/' + QString::fromUtf8(c.program));
  EXPECT_EQ(run.arguments, c.arguments);
  // The run starts in the source's folder, which is why the arguments carry only a bare file name.
  EXPECT_EQ(run.workingDirectory, c.project ? QStringLiteral("/home/u/proj") : QStringLiteral("/home/u/doc"));
}

const QString kNonstop = QStringLiteral("-interaction=nonstopmode");

// The rows fix the argument order: the nonstop flag, -src, -synctex=N, -jobname, -kanji, then the
// file. latexcompile instead takes the file, --latex and one string holding the whole engine
// command ending in %b%k; platex or latex is chosen by the Japanese switch. The -kanji flag
// appears only for non-UTF-8 encodings and only with the ptex, platex and uplatex programs.
// lualatex, latexmk and tex get none even with Shift_JIS, and UTF-8 with BOM gets none.
INSTANTIATE_TEST_SUITE_P(
    EngineCommandLines, TeXRunTest,
    ::testing::Values(
        // The documented example: pLaTeX, SyncTeX 1, a.tex, no project.
        TeXRunCase{"platex_synctex", "pLaTeX", true, true, 1, false, false, teUTF8, "platex",
                   {kNonstop, "-synctex=1", "-jobname=a", "a.tex"}},
        TeXRunCase{"latexcompile_japanese", "latexcompile", true, true, 1, false, false, teUTF8, "latexcompile",
                   {"a.tex", "--latex", "platex -interaction=nonstopmode -synctex=1 -jobname=a %b%k"}},
        TeXRunCase{"latexcompile_english_src_negative_synctex", "latexcompile", false, true, -1, true, false,
                   teUTF8, "latexcompile",
                   {"a.tex", "--latex", "latex -interaction=nonstopmode -src -synctex=-1 -jobname=a %b%k"}},
        TeXRunCase{"latexcompile_shift_jis", "latexcompile", true, false, 1, false, true, teShiftJIS,
                   "latexcompile",
                   {"main.tex", "--latex", "platex -interaction=nonstopmode -jobname=main -kanji=sjis %b%k"}},
        TeXRunCase{"pdflatex_project", "pdflatex", false, false, 1, false, true, teUTF8, "pdflatex",
                   {kNonstop, "-jobname=main", "main.tex"}},
        TeXRunCase{"uplatex_src_and_synctex", "upLaTeX", true, true, 1, true, false, teUTF8BOM, "uplatex",
                   {kNonstop, "-src", "-synctex=1", "-jobname=a", "a.tex"}},
        TeXRunCase{"jplain_runs_ptex_shift_jis", "jPlain", true, false, 1, false, false, teShiftJIS, "ptex",
                   {kNonstop, "-jobname=a", "-kanji=sjis", "a.tex"}},
        TeXRunCase{"plain_runs_tex", "Plain", false, true, 1, false, false, teShiftJIS, "tex",
                   {kNonstop, "-synctex=1", "-jobname=a", "a.tex"}},
        TeXRunCase{"default_ptex_euc", "pTeX", true, false, 1, true, true, teEUCJP, "ptex",
                   {kNonstop, "-src", "-jobname=main", "-kanji=euc", "main.tex"}},
        TeXRunCase{"platex_iso2022jp", "pLaTeX", true, true, 1, false, true, teJIS, "platex",
                   {kNonstop, "-synctex=1", "-jobname=main", "-kanji=jis", "main.tex"}},
        TeXRunCase{"uplatex_shift_jis", "upLaTeX", true, false, 1, false, false, teShiftJIS, "uplatex",
                   {kNonstop, "-jobname=a", "-kanji=sjis", "a.tex"}},
        TeXRunCase{"lualatex_never_kanji", "LuaLaTeX", true, true, 1, false, false, teShiftJIS, "lualatex",
                   {kNonstop, "-synctex=1", "-jobname=a", "a.tex"}},
        TeXRunCase{"xelatex_src", "XeLaTeX", true, false, 1, true, true, teUTF8, "xelatex",
                   {kNonstop, "-src", "-jobname=main", "main.tex"}},
        TeXRunCase{"latexmk_never_kanji", "latexmk", true, true, 1, true, false, teShiftJIS, "latexmk",
                   {kNonstop, "-src", "-synctex=1", "-jobname=a", "a.tex"}},
        TeXRunCase{"latex_english", "LaTeX", false, false, 1, false, false, teUTF8, "latex",
                   {kNonstop, "-jobname=a", "a.tex"}}));

// Every engine in both modes with every option switch and with and without a project: the
// fixed frame of the command line holds whatever the combination.
TEST(TeXRunMatrix, EveryCombinationKeepsTheFrame) {
  // Every engine name except latexcompile, with the program it runs; jPlain and pTeX both run
  // ptex.
  const struct {
    const char *compiler;
    const char *program;
  } engines[] = {{"pLaTeX", "platex"},   {"jPlain", "ptex"},   {"latexmk", "latexmk"},
                 {"upLaTeX", "uplatex"}, {"LuaLaTeX", "lualatex"}, {"XeLaTeX", "xelatex"},
                 {"LaTeX", "latex"},     {"pdflatex", "pdflatex"}, {"Plain", "tex"},
                 {"pTeX", "ptex"}};
  // There are 10 engines × 2 × 2 × 2 × 2 = 160 runs. Only UTF-8 is used, so no -kanji flag can
  // enter, and the SyncTeX option is fixed at 2.
  for (const auto &engine : engines)
    for (bool japanese : {true, false})
      for (bool syncTeX : {true, false})
        for (bool src : {true, false})
          for (bool project : {true, false}) {
            // Labels any failure in this iteration with the combination that caused it.
            SCOPED_TRACE(testing::Message() << engine.compiler << " jp=" << japanese << " synctex=" << syncTeX
                                            << " src=" << src << " project=" << project);
            const ProcessRun run = BuildTeXRun(SettingsFor(engine.compiler, japanese, syncTeX, 2, src),
                                               {project ? kProject : kDocument, teUTF8});
            // The expected list is built on its own, so the Japanese switch must not change these
            // engines' arguments at all.
            QStringList expected{kNonstop};
            if (src)
              expected << "-src";
            if (syncTeX)
              expected << "-synctex=2";
            expected << (project ? "-jobname=main" : "-jobname=a") << (project ? "main.tex" : "a.tex");
            EXPECT_EQ(run.program, kBin + u'/' + QString::fromUtf8(engine.program));
            EXPECT_EQ(run.arguments, expected);
          }
}

// Only the final extension is cut, so "my.paper v2.tex" gives the job name "my.paper v2". The
// space stays inside one argument with no quoting.
TEST(TeXRun, JobNameIsTheNameBeforeTheLastDot) {
  const ProcessRun run = BuildTeXRun(SettingsFor("pdflatex", false, false, 1, false),
                                     {QStringLiteral("/d/my.paper v2.tex"), teUTF8});
  EXPECT_EQ(run.arguments, (QStringList{kNonstop, "-jobname=my.paper v2", "my.paper v2.tex"}));
}

TEST(TeXProgram, BinFolderWithTrailingSlashOrThePath) {
  // A trailing slash on the bin folder must not give a doubled separator.
  EXPECT_EQ(ResolveTeXProgram(QStringLiteral("/opt/tex/bin/"), QStringLiteral("platex")),
            QStringLiteral("/opt/tex/bin/platex"));
  // An empty bin folder means a search of PATH, and cat is expected to be found as an absolute,
  // executable path.
  const QFileInfo onPath(ResolveTeXProgram(QString(), QStringLiteral("cat")));
  EXPECT_TRUE(onPath.isAbsolute() && onPath.isExecutable() && onPath.fileName() == u"cat") << onPath.filePath().toStdString();
  // A name found nowhere comes back unchanged, so the later start fails with that name.
  EXPECT_EQ(ResolveTeXProgram(QString(), QStringLiteral("no-such-engine-xyz")),
            QStringLiteral("no-such-engine-xyz"));
}

// The names are compared with case: lualatex and PDFLaTeX differ from LuaLaTeX and pdflatex only
// in case and must not count.
TEST(EngineKind, PdfEnginesAreExactlyThree) {
  for (const char *pdf : {"LuaLaTeX", "XeLaTeX", "pdflatex"})
    EXPECT_TRUE(IsPdfEngine(QString::fromUtf8(pdf))) << pdf;
  for (const char *dvi : {"pLaTeX", "upLaTeX", "pTeX", "latexmk", "latexcompile", "LaTeX", "lualatex", "PDFLaTeX"})
    EXPECT_FALSE(IsPdfEngine(QString::fromUtf8(dvi))) << dvi;
}

TEST(CompileJob, ProjectFileEncodingIsDetectedUnlessItIsTheDocument) {
  QTemporaryDir dir;
  const QString project = dir.filePath(QStringLiteral("main.tex"));
  QFile file(project);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Writes real Shift_JIS bytes, including Japanese text, so detection has content to judge by.
  file.write(CreateEncoding(teShiftJIS)->encode(u"\\documentclass{jarticle}\n日本語の本文です。\n"));
  file.close();

  // With no project, the document and its given encoding pass through.
  const CompileJob none = ResolveCompileJob(kDocument, teEUCJP, QString());
  EXPECT_EQ(none.source, kDocument);
  EXPECT_EQ(none.encoding, teEUCJP);
  // A different project file has its encoding detected from its content, and the teUTF8 given for
  // the document is ignored.
  const CompileJob other = ResolveCompileJob(kDocument, teUTF8, project);
  EXPECT_EQ(other.source, project);
  EXPECT_EQ(other.encoding, teShiftJIS);
  // When the project is the document itself, the given EUC-JP is kept although the file holds
  // Shift_JIS, so no detection takes place.
  EXPECT_EQ(ResolveCompileJob(project, teEUCJP, project).encoding, teEUCJP);
}

struct PaperCase {
  const char *name;
  const char16_t *text;
  const char *paper;
  bool landscape;
};

void PrintTo(const PaperCase &c, std::ostream *os) { *os << c.name; }

class PaperTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperTest, ReadsTheFirstClassLine) {
  const PaperCase &c = GetParam();
  // The view is built from a null-terminated char16_t literal, so it reads up to the terminator.
  const PaperOption option = PaperFromDocumentClass(QStringView(c.text));
  EXPECT_EQ(option.paper, QString::fromUtf8(c.paper));
  EXPECT_EQ(option.landscape, c.landscape);
}

// An option ending in "paper" gives the part before it, and b5j gives b5. The last paper word on
// the line wins. Option words are compared with case, but the \documentclass marker is found in
// any case. Only the first line holding the marker is read, and words anywhere on it count, even
// in a comment or after the braces. The following line is never read.
INSTANTIATE_TEST_SUITE_P(
    DocumentClassLines, PaperTest,
    ::testing::Values(
        PaperCase{"a4_landscape", u"\\documentclass[a4paper,landscape]{jarticle}\n", "a4", true},
        PaperCase{"b5j_then_a4paper_is_a4", u"\\documentclass[b5j,a4paper]{jarticle}\n", "a4", false},
        PaperCase{"last_in_the_line_wins", u"\\documentclass[legalpaper,a5paper]{article}", "a5", false},
        PaperCase{"b5j_after_a4", u"\\documentclass[a4paper,b5j]{jarticle}", "b5", false},
        PaperCase{"no_options", u"\\documentclass{article}\n\\begin{document}a4 landscape\n", "", false},
        PaperCase{"marker_without_case", u"\\DocumentClass[letterpaper]{article}", "letter", false},
        PaperCase{"paper_names_with_case", u"\\documentclass[A4paper,Landscape]{article}", "", false},
        PaperCase{"first_occurrence_only",
                  u"\\documentclass[a5paper]{article}\r\n% \\documentclass[b4paper,landscape]{article}\r\n", "a5",
                  false},
        PaperCase{"whole_line_counts", u"x\n%old a3 \\documentclass[12pt]{article} landscape\nb6\n", "a3", true},
        PaperCase{"next_line_does_not", u"\\documentclass[12pt]{article}\r\n\\usepackage[a4paper]{geometry}",
                  "", false}));

// dvipdfmx takes -l for landscape first, then -p with the paper, then the DVI named after the
// source's stem, and runs in the source's folder.
TEST(DvipdfmxRun, OrientationPaperThenTheDviFileInItsFolder) {
  TAppSettings settings = SettingsFor("pLaTeX", true, false, 1, false);
  const ProcessRun both = BuildDvipdfmxRun(settings, kProject, {QStringLiteral("a4"), true});
  EXPECT_EQ(both.program, kBin + QStringLiteral("/dvipdfmx"));
  EXPECT_EQ(both.arguments, (QStringList{"-l", "-p", "a4", "main.dvi"}));
  EXPECT_EQ(both.workingDirectory, QStringLiteral("/home/u/proj"));
  // An empty paper option leaves only the DVI file name.
  EXPECT_EQ(BuildDvipdfmxRun(settings, kDocument, {}).arguments, QStringList{"a.dvi"});
  EXPECT_EQ(BuildDvipdfmxRun(settings, kDocument, {QStringLiteral("b5"), false}).arguments,
            (QStringList{"-p", "b5", "a.dvi"}));
}

// A DVI engine such as latexmk gives two runs, the second being dvipdfmx with the paper; a PDF
// engine gives only the engine run.
TEST(TypesetRuns, DviEnginesAddDvipdfmxPdfEnginesDoNot) {
  const PaperOption a4{QStringLiteral("a4"), false};
  const QList<ProcessRun> dvi = BuildTypesetRuns(SettingsFor("latexmk", true, false, 1, false), {kDocument, teUTF8}, a4);
  ASSERT_EQ(dvi.size(), 2);
  EXPECT_EQ(dvi[1].program, kBin + QStringLiteral("/dvipdfmx"));
  EXPECT_EQ(dvi[1].arguments, (QStringList{"-p", "a4", "a.dvi"}));
  EXPECT_EQ(BuildTypesetRuns(SettingsFor("XeLaTeX", true, false, 1, false), {kDocument, teUTF8}, a4).size(), 1);
}

TEST(StartFailure, MessageNamesTheProgram) {
  // The message is the program's full path followed by fixed Japanese text.
  EXPECT_EQ(CannotStartMessage(QStringLiteral("/opt/tex/bin/platex")),
            QStringLiteral("/opt/tex/bin/platex を起動できません"));
}

}  // namespace
