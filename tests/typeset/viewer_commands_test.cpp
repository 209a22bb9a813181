// What the viewers are told: argument lists, D-Bus calls and macro texts, with file names
// that break naive quoting, URL building or chained QString::arg.

#include "typeset/ViewerCommands.h"

#include "config/AppSettings.h"

#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Blank, "#", "$", both quotes, "%1" and Japanese in folder and file names.
const QString kDir = QStringLiteral("/home/u/論文 #2 $HOME 'q' \"d\" %1");
// Both paths inherit every hostile character of kDir and add a blank and a '#' of their own, so
// each expected argument built from them carries all of them at once.
const QString kPdf = kDir + QStringLiteral("/本文 a#b.pdf");
const QString kTex = kDir + QStringLiteral("/本文 a#b.tex");

// One table row: a reader path as UTF-8 text and the PdfViewerKind that PdfViewerKindFor must
// return for it.
struct KindCase {
  const char *reader;
  PdfViewerKind kind;
};
class ViewerKindTable : public ::testing::TestWithParam<KindCase> {};

// Streaming the reader into the failure message names the failing row. Going by the rows, only an
// exact last path part counts: "Zathura", "zathura.sh" and an empty string all give Other.
TEST_P(ViewerKindTable, ChosenByExactFileName) {
  EXPECT_EQ(PdfViewerKindFor(QString::fromUtf8(GetParam().reader)), GetParam().kind) << GetParam().reader;
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ViewerKindTable,
    ::testing::Values(KindCase{"/usr/bin/zathura", PdfViewerKind::Zathura}, KindCase{"zathura", PdfViewerKind::Zathura},
                      KindCase{"/usr/bin/okular", PdfViewerKind::Okular},
                      KindCase{"/usr/bin/qpdfview", PdfViewerKind::Qpdfview},
                      KindCase{"/usr/bin/evince", PdfViewerKind::Evince},
                      KindCase{"/usr/bin/Zathura", PdfViewerKind::Other},      // case-sensitive
                      KindCase{"/opt/zathura/mupdf", PdfViewerKind::Other},    // the folder does not count
                      KindCase{"/usr/bin/zathura.sh", PdfViewerKind::Other},
                      KindCase{"C:\\SumatraPDF\\SumatraPDF.exe", PdfViewerKind::Other}, KindCase{"", PdfViewerKind::Other}));

// Going by the rows, binding needs both SyncTeX and one of the four named viewers; mupdf or an
// empty reader stays unbound even with SyncTeX on.
TEST(DoubleClickBinding, OnlyWithSyncTeXAndAForwardSearchViewer) {
  const struct {
    bool syncTeX;
    const char *reader;
    bool bound;
  } cases[] = {{true, "/usr/bin/zathura", true},  {true, "/usr/bin/okular", true},
               {true, "/usr/bin/qpdfview", true}, {true, "/usr/bin/evince", true},
               {false, "/usr/bin/zathura", false}, {true, "/usr/bin/mupdf", false},
               {true, "", false}};
  for (const auto &c : cases)
    EXPECT_EQ(ForwardSearchOnDoubleClick(c.syncTeX, QString::fromUtf8(c.reader)), c.bound) << c.reader << c.syncTeX;
}

// The editor path has a blank and an apostrophe; it must reach zathura as one -x argument, quoted,
// with the line, column and input placeholders after it.
TEST(ZathuraRun, ForwardSearchAndEditorCommandAreSeparateArguments) {
  const SourcePosition at{kTex, 42, 7};
  const QString editor = QStringLiteral("/opt/Quor lix/it's/quorlix");
  // Worked: the position {kTex, 42, 7} becomes "42:7:" followed by kTex, kept as its own argument
  // after --synctex-forward, and the PDF comes last.
  const ProcessRun run = ZathuraRun(QStringLiteral("/usr/bin/zathura"), kPdf, editor, &at);
  EXPECT_EQ(run.program, QStringLiteral("/usr/bin/zathura"));
  EXPECT_EQ(run.arguments, (QStringList{QStringLiteral("-x"),
                                        QStringLiteral("'/opt/Quor lix/it'\\''s/quorlix' /j%{line},%{column} %{input}"),
                                        QStringLiteral("--synctex-forward"), QStringLiteral("42:7:") + kTex, kPdf}));

  // Without a position only -x, the editor command and the PDF remain; the middle value is taken
  // from ZathuraEditorCommand itself, so both calls must produce identical text.
  const ProcessRun plain = ZathuraRun(QStringLiteral("zathura"), kPdf, editor, nullptr);
  EXPECT_EQ(plain.arguments, (QStringList{QStringLiteral("-x"), ZathuraEditorCommand(editor), kPdf}));
}

TEST(GShellQuote, EveryQuoteIsClosedAndReopened) {
  EXPECT_EQ(GShellQuote(QStringLiteral("plain")), QStringLiteral("'plain'"));
  // Worked: each apostrophe in "a'b''c" becomes '\'' (close, escaped quote, reopen), so the two
  // adjacent ones leave an empty '' between their groups, and the whole result is wrapped in outer
  // quotes.
  EXPECT_EQ(GShellQuote(QStringLiteral("a'b''c")), QStringLiteral("'a'\\''b'\\'''\\''c'"));
  // Inside single quotes nothing else is special to the split.
  EXPECT_EQ(GShellQuote(QStringLiteral("$x \"y\" \\z #日本")), QStringLiteral("'$x \"y\" \\z #日本'"));
}

// The URL must hold exactly one '#', the fragment separator, so every '#' and blank of the paths
// has to be percent-encoded; StrictMode parsing then rejects any stray raw character.
TEST(OkularRun, UrlKeepsHashAndBlanksOfThePathsIntact) {
  const SourcePosition at{kTex, 42, 1};
  const ProcessRun run = OkularRun(QStringLiteral("/usr/bin/okular"), kPdf, &at);
  ASSERT_EQ(run.arguments.size(), 2);
  EXPECT_EQ(run.arguments[0], QStringLiteral("--unique"));
  const QString url = run.arguments[1];
  EXPECT_EQ(url.count(QLatin1Char('#')), 1) << qPrintable(url);
  EXPECT_FALSE(url.contains(QLatin1Char(' '))) << qPrintable(url);
  const QUrl parsed(url, QUrl::StrictMode);
  ASSERT_TRUE(parsed.isValid()) << qPrintable(url);
  EXPECT_EQ(parsed.toLocalFile(), kPdf);
  EXPECT_EQ(parsed.fragment(QUrl::FullyDecoded), QStringLiteral("src:42 ") + kTex);

  // With no position the URL carries no fragment at all but still points to kPdf.
  const ProcessRun open = OkularRun(QStringLiteral("okular"), kPdf, nullptr);
  EXPECT_FALSE(QUrl(open.arguments[1]).hasFragment());
  EXPECT_EQ(QUrl(open.arguments[1]).toLocalFile(), kPdf);
}

TEST(QpdfviewRun, SplitsBackIntoFileSourceLineAndColumn) {
  const SourcePosition at{kTex, 42, 7};
  const ProcessRun run = QpdfviewRun(QStringLiteral("/usr/bin/qpdfview"), kPdf, &at);
  ASSERT_EQ(run.arguments.size(), 2);
  EXPECT_EQ(run.arguments[0], QStringLiteral("--unique"));
  // The pattern qpdfview matches its argument with.
  const QRegularExpression pattern(QStringLiteral("\\A(.+)#src:(.+):(\\d+):(\\d+)\\z"));
  const QRegularExpressionMatch m = pattern.match(run.arguments[1]);
  ASSERT_TRUE(m.hasMatch()) << qPrintable(run.arguments[1]);
  // Both paths come back exactly as given, so unlike Okular the argument is raw text, not
  // percent-encoded.
  EXPECT_EQ(m.captured(1), kPdf);
  EXPECT_EQ(m.captured(2), kTex);
  EXPECT_EQ(m.captured(3), QStringLiteral("42"));
  EXPECT_EQ(m.captured(4), QStringLiteral("7"));

  // Without a position the argument list is just --unique and the plain PDF path.
  EXPECT_EQ(QpdfviewRun(QStringLiteral("qpdfview"), kPdf, nullptr).arguments,
            (QStringList{QStringLiteral("--unique"), kPdf}));
}

TEST(OtherViewerRun, ThePdfIsTheOnlyArgument) {
  const ProcessRun run = OtherViewerRun(QStringLiteral("/usr/bin/mupdf"), kPdf);
  // Comparing the whole ProcessRun also requires the member left as {} to stay empty for this
  // viewer.
  EXPECT_EQ(run, (ProcessRun{QStringLiteral("/usr/bin/mupdf"), {kPdf}, {}}));
}

// The three calls are built separately here; the ":1.42" owner name is fed in directly rather than
// taken from a FindDocument reply.
TEST(EvinceCalls, FindDocumentThenWindowListThenSyncView) {
  const DBusCall find = EvinceFindDocument(kPdf, true);
  EXPECT_EQ(find.service, QStringLiteral("org.gnome.evince.Daemon"));
  EXPECT_EQ(find.path, QStringLiteral("/org/gnome/evince/Daemon"));
  EXPECT_EQ(find.interface, QStringLiteral("org.gnome.evince.Daemon"));
  EXPECT_EQ(find.method, QStringLiteral("FindDocument"));
  ASSERT_EQ(find.arguments.size(), 2);
  const QString uri = find.arguments[0].toString();
  EXPECT_TRUE(uri.startsWith(QStringLiteral("file:///"))) << qPrintable(uri);
  // The document URI must percent-encode the blank and '#' and still convert back to kPdf; the
  // second FindDocument argument passes the given true through.
  EXPECT_FALSE(uri.contains(QLatin1Char('#')) || uri.contains(QLatin1Char(' '))) << qPrintable(uri);
  EXPECT_EQ(QUrl(uri).toLocalFile(), kPdf);
  EXPECT_EQ(find.arguments[1], QVariant(true));

  const DBusCall list = EvinceGetWindowList(QStringLiteral(":1.42"));
  EXPECT_EQ(list.service, QStringLiteral(":1.42"));
  EXPECT_EQ(list.path, QStringLiteral("/org/gnome/evince/Evince"));
  EXPECT_EQ(list.interface, QStringLiteral("org.gnome.evince.Application"));
  EXPECT_EQ(list.method, QStringLiteral("GetWindowList"));
  EXPECT_TRUE(list.arguments.isEmpty());

  const DBusCall sync = EvinceSyncView(QStringLiteral(":1.42"), QStringLiteral("/org/gnome/evince/Window/0"),
                                       SourcePosition{kTex, 42, 7});
  EXPECT_EQ(sync.service, QStringLiteral(":1.42"));
  EXPECT_EQ(sync.path, QStringLiteral("/org/gnome/evince/Window/0"));
  EXPECT_EQ(sync.interface, QStringLiteral("org.gnome.evince.Window"));
  EXPECT_EQ(sync.method, QStringLiteral("SyncView"));
  // SyncView(s source_file, (ii) source_point, u timestamp): the source is a path, not a URI.
  EXPECT_EQ(sync.arguments, (QVariantList{kTex, QVariant(QVariantList{42, 7}), QVariant(0u)}));
}

TEST(AsyOutputExtension, FirstOutformatLineChoosesTheOutput) {
  const struct {
    const char *text;
    const char *extension;
  } cases[] = {
      {"size(5cm);\nsettings.outformat=\"png\";\ndraw(unitcircle);\n", ".png"},
      {"settings.outformat=\"html\";", ".html"},
      {"SETTINGS.OUTFORMAT=\"svg\";", ".svg"},                       // found without case
      {"// settings.outformat=\"png\";\n", ".pdf"},                   // commented
      {"/* settings.outformat=\"html\"; */\n", ".pdf"},
      {"settings.outformat=\"pdf\"; // not png\n", ".pdf"},
      {"settings.outformat=\"eps\";\n", ".pdf"},
      {"settings.outformat=\"png\";\nsettings.outformat=\"svg\";\n", ".png"},  // the first one counts
      {"settings.outformat=\"png\";\r\n// pdf on the next line\r\n", ".png"},   // only its own line
      {"draw(unitcircle);\n", ".pdf"},
      {"", ".pdf"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(AsyOutputExtension(QString::fromUtf8(c.text)), QString::fromUtf8(c.extension)) << c.text;
}

// Worked: the last size option wins, so [b5j,a4paper] gives "A4P" and [letterpaper,legalpaper]
// gives "legalP"; landscape turns P into L ("B3L"). A class line with [12pt] gives "P" alone,
// while a commented line or a class line without options gives empty text.
TEST(DviPaperText, ThePaperOfTheClassLineForDviout) {
  const struct {
    const char *text;
    const char *paper;
  } cases[] = {
      {"\\documentclass[a4paper]{jarticle}\n", "A4P"},
      {"\\documentclass[a4paper,landscape]{jarticle}\n", "A4L"},
      {"\\documentclass[b5j,a4paper]{jarticle}\n", "A4P"},   // the later option wins, as for dvipdfmx
      {"\\documentclass[a4paper,b5j]{jarticle}\n", "B5P"},
      {"\\documentclass[b3paper,landscape]{jsarticle}\n", "B3L"},
      {"\\documentclass[letterpaper,legalpaper]{article}\n", "legalP"},
      {"\\DocumentClass[a5paper]{jarticle}\n", "A5P"},        // the class line is found without case
      {"\\documentclass[12pt]{jarticle}\n", "P"},
      {"% \\documentclass{article}\n\\documentclass{jarticle}\n", ""},
      {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DviPaperText(QString::fromUtf8(c.text)), QString::fromUtf8(c.paper)) << c.text;
}

// A and letter or legal sizes map to names, with "r" added for landscape; B sizes become
// millimetre sizes, width first, so b4 landscape is "364x257mm". An empty paper gives an empty
// option whatever the orientation.
TEST(XdviPaperOption, MapsThePaper) {
  const struct {
    const char *paper;
    bool landscape;
    const char *option;
  } cases[] = {{"a3", false, "a3"},          {"a4", false, "a4"},          {"a4", true, "a4r"},
               {"a6", true, "a6r"},          {"b3", false, "364x515mm"},   {"b4", true, "364x257mm"},
               {"b5", false, "182x257mm"},   {"b6", false, "128x182mm"},   {"letter", false, "us"},
               {"letter", true, "usr"},      {"legal", false, "legal"},    {"legal", true, "legalr"},
               {"", false, ""},              {"", true, ""}};
  for (const auto &c : cases)
    EXPECT_EQ(XdviPaperOption({QString::fromUtf8(c.paper), c.landscape}), QString::fromUtf8(c.option))
        << c.paper << (c.landscape ? " landscape" : "");
}

// dvipdfmx and xdvi read the paper of one class line by one rule.
struct PaperCase {
  const char *name;
  const char16_t *text;
  QStringList dvipdfmx;      // dvipdfmx's options before the DVI file
  QStringList xdvi;          // xdvi's options before -unique
};

// gtest finds this printer by argument-dependent lookup, so failures show the case name instead of
// the struct's raw bytes.
void PrintTo(const PaperCase &c, std::ostream *os) { *os << c.name; }

class SamePaperTest : public ::testing::TestWithParam<PaperCase> {};

TEST_P(SamePaperTest, DvipdfmxAndXdviGetTheSamePaper) {
  const PaperCase &c = GetParam();
  // One PaperOption feeds both command builders, so any disagreement comes from the builders and
  // not from parsing.
  const PaperOption paper = PaperFromDocumentClass(QStringView(c.text));
  const QString dvi = QStringLiteral("/d/a.dvi");
  QStringList dvipdfmx = BuildDvipdfmxRun(TAppSettings(), QStringLiteral("/d/a.tex"), paper).arguments;
  // Dropping the final argument, the DVI file according to the field comment, leaves only
  // dvipdfmx's options.
  dvipdfmx.removeLast();
  EXPECT_EQ(dvipdfmx, c.dvipdfmx);
  QStringList xdvi = XdviRun(QStringLiteral("xdvi"), dvi, paper, nullptr).arguments;
  // With no position, xdvi's list ends in -unique and the DVI file, as XdviRun below shows, so two
  // entries are dropped.
  xdvi.removeLast();
  xdvi.removeLast();
  EXPECT_EQ(xdvi, c.xdvi);
}

// Landscape shows up differently per program: dvipdfmx gets -l before -p, while xdvi gets an "r"
// suffix or swapped millimetres. The last row has "a4" in its text but no class line, so neither
// program gets options.
INSTANTIATE_TEST_SUITE_P(
    DocumentClassLines, SamePaperTest,
    ::testing::Values(
        PaperCase{"b5j_then_a4paper", u"\\documentclass[b5j,a4paper]{jarticle}", {"-p", "a4"}, {"-paper", "a4"}},
        PaperCase{"a4paper_then_b5j", u"\\documentclass[a4paper,b5j]{jarticle}", {"-p", "b5"}, {"-paper", "182x257mm"}},
        PaperCase{"landscape_a5", u"\\documentclass[landscape,a5paper]{jarticle}", {"-l", "-p", "a5"},
                  {"-paper", "a5r"}},
        PaperCase{"legal_then_letter", u"\\documentclass[legalpaper,letterpaper]{article}", {"-p", "letter"},
                  {"-paper", "us"}},
        PaperCase{"b4_landscape", u"\\documentclass[b4paper,landscape]{jsarticle}", {"-l", "-p", "b4"},
                  {"-paper", "364x257mm"}},
        PaperCase{"no_size", u"\\documentclass[12pt]{jarticle}", {}, {}},
        PaperCase{"no_class_line", u"\\begin{document}a4\n", {}, {}}));

TEST(XdviRun, SourcePositionOrUniqueInTheDviFolder) {
  const QString dvi = kDir + QStringLiteral("/本文 a#b.dvi");
  const SourcePosition at{kTex, 12, 3};
  // Worked: b5 portrait becomes -paper 182x257mm, and the position becomes "12 " followed by kTex;
  // the column 3 is not passed on.
  const ProcessRun forward = XdviRun(QStringLiteral("/usr/bin/xdvi"), dvi, {QStringLiteral("b5"), false}, &at);
  EXPECT_EQ(forward.program, QStringLiteral("/usr/bin/xdvi"));
  // The run starts in the folder that holds the DVI file, which is kDir here.
  EXPECT_EQ(forward.workingDirectory, kDir);
  EXPECT_EQ(forward.arguments, (QStringList{QStringLiteral("-paper"), QStringLiteral("182x257mm"),
                                            QStringLiteral("-sourceposition"), QStringLiteral("12 ") + kTex, dvi}));

  // An empty PaperOption adds no -paper pair; with no position, -unique takes the place of
  // -sourceposition.
  const ProcessRun open = XdviRun(QStringLiteral("xdvi"), dvi, {}, nullptr);
  EXPECT_EQ(open.arguments, (QStringList{QStringLiteral("-unique"), dvi}));
}

TEST(SumatraMacros, ForwardSearchOpenAndClose) {
  // Going by the values, a file one folder deep yields "./a.tex" whatever the folder's name, and a
  // file in the drive root yields "//./a.tex".
  EXPECT_EQ(SumatraSourceArgument(QStringLiteral("C:\\work\\a.tex")), QStringLiteral("./a.tex"));
  EXPECT_EQ(SumatraSourceArgument(QStringLiteral("C:\\a.tex")), QStringLiteral("//./a.tex"));
  EXPECT_EQ(SumatraSourceArgument(QStringLiteral("C:\\ab\\a.tex")), QStringLiteral("./a.tex"));

  // With forward search the macro is ForwardSearch with the line and 0, then Open; without it,
  // Open then FileOpen, and the line is not used.
  EXPECT_EQ(SumatraShowMacro(QStringLiteral("C:\\work\\a.pdf"), true, QStringLiteral("./a.tex"), 42),
            QStringLiteral("[ForwardSearch(\"C:\\work\\a.pdf\",\"./a.tex\",42,0)][Open(\"C:\\work\\a.pdf\",0,1,1)]"));
  EXPECT_EQ(SumatraShowMacro(QStringLiteral("C:\\work\\a.pdf"), false, QStringLiteral("./a.tex"), 42),
            QStringLiteral("[Open(\"C:\\work\\a.pdf\",0,1,1)][FileOpen(\"C:\\work\\a.pdf\")]"));
  // A "%1" in the path stays text; the line is not put into it.
  EXPECT_EQ(SumatraShowMacro(QStringLiteral("C:\\100%1\\a.pdf"), true, QStringLiteral("./a.tex"), 7),
            QStringLiteral("[ForwardSearch(\"C:\\100%1\\a.pdf\",\"./a.tex\",7,0)][Open(\"C:\\100%1\\a.pdf\",0,1,1)]"));
  EXPECT_EQ(SumatraCloseMacro(QStringLiteral("C:\\work\\a.pdf")), QStringLiteral("[Close(\"C:\\work\\a.pdf\")]"));
}

// First pass: source specials on and the DVI already shown give the PageOpen jump, window, paper
// and FileReopen, in that order; the "%1" in the document name stays as text.
TEST(DvioutMacros, SequenceFollowsSettingsAndShownFile) {
  DvioutRequest r;
  r.dviFile = QStringLiteral("C:\\w\\a.dvi");
  r.shownFile = r.dviFile;
  r.document = QStringLiteral("C:\\w\\sec %1.tex");
  r.word = QStringLiteral("/section");
  r.paperText = QStringLiteral("B3P");
  r.line = 12;
  r.sourceSpecial = true;
  EXPECT_EQ(DvioutMacros(r), (QStringList{QStringLiteral("[PageOpen(# 12/section 'C:\\w\\sec %1.tex')]"),
                                          QStringLiteral("[WinNormal]"), QStringLiteral("[Function(-y=B3P)]"),
                                          QStringLiteral("[FileReopen(C:\\w\\a.dvi)]")}));
  // Second pass changes three inputs at once; the result has no PageOpen or Function entry and
  // uses FileOpen in place of FileReopen.
  r.sourceSpecial = false;
  r.paperText.clear();
  r.shownFile = QStringLiteral("C:\\w\\other.dvi");
  EXPECT_EQ(DvioutMacros(r), (QStringList{QStringLiteral("[WinNormal]"), QStringLiteral("[FileOpen(C:\\w\\a.dvi)]")}));
}

TEST(StartTimeFromProcStat, ReadsField22PastAnOddCommandName) {
  // The command name "a) b (c" contains ") b (", so the state S is field 3 only when counted after
  // the last ')'.
  QByteArray stat = "4242 (a) b (c) S";
  for (int field = 4; field <= 21; ++field)
    stat += ' ' + QByteArray::number(field);
  // Eighteen numbered fields 4 to 21 precede this, so 987654321 is field 22.
  stat += " 987654321 23 24\n";
  EXPECT_EQ(StartTimeFromProcStat(stat), 987654321);
  // A line that ends before field 22, or empty input, gives -1.
  EXPECT_EQ(StartTimeFromProcStat("4242 (a) S 1 2"), -1);
  EXPECT_EQ(StartTimeFromProcStat(""), -1);
}
} // namespace

namespace {
// The messages point to what exists here: the settings file, the viewer that was tried.
TEST(ViewerMessages, NameWhatWasTriedAndWhereToSetIt) {
  // The unset-reader message must include the settings path it is given and must not name
  // "TeX環境設定"; a reader name given to it must appear in the text.
  const QString notSet = PdfReaderNotSetMessage(QString(), "/home/u/.config/quorlix/quorlix.Ini");
  EXPECT_TRUE(notSet.contains("/home/u/.config/quorlix/quorlix.Ini")) << notSet.toStdString();
  EXPECT_FALSE(notSet.contains("TeX環境設定"));
  EXPECT_TRUE(PdfReaderNotSetMessage("okular", "s.Ini").contains("okular"));
  // The link message names the viewer it is given, a bare name or a full path, and must not
  // mention dviout.
  const QString missing = DviViewerLinkMessage("xdvi", false);
  EXPECT_TRUE(missing.contains("xdvi")) << missing.toStdString();
  EXPECT_FALSE(missing.contains("dviout"));
  EXPECT_TRUE(DviViewerLinkMessage("/opt/bin/xdvi-ja", true).contains("/opt/bin/xdvi-ja"));
}
} // namespace
