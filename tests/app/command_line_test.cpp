/*
 * Table-driven tests of the command-line helpers. They check the parsing of the open-files form
 * and the "/j<line>[,<column>]" jump form, the --help and --version texts, line clamping, path
 * expansion, and the choice of the text encoding in which a raw argument names an existing file.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {
// Line and column are compared only for InverseSearch rows; the other rows carry 0 and 1 that are
// not checked.
struct Case {
  QStringList args;
  CommandLineRequest::Kind kind;
  int line;
  int column;
  QStringList files;
  const char *error = "";   // Invalid: the message
};

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, Parses) {
  const Case &c = GetParam();
  const CommandLineRequest r = ParseCommandLine(c.args);
  EXPECT_EQ(r.kind, c.kind);
  EXPECT_EQ(r.files, c.files);
  EXPECT_EQ(r.error, QString::fromUtf8(c.error));
  if (c.kind == CommandLineRequest::InverseSearch) {
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.column, c.column);
  }
}

using K = CommandLineRequest;
// The rows show that a zero line is kept while a negative column becomes 1, that signs are
// accepted, that 2147483647 parses while 2147483648 is invalid, and that files after the first are
// dropped in the jump form.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(
        Case{{}, K::Nothing, 0, 1, {}},
        Case{{"/j12,5", "a.tex"}, K::InverseSearch, 12, 5, {"a.tex"}},
        Case{{"/j12", "a b.tex"}, K::InverseSearch, 12, 1, {"a b.tex"}},
        Case{{"/j0,-3", "a.tex"}, K::InverseSearch, 0, 1, {"a.tex"}},
        Case{{"/j+7,+2", "a.tex"}, K::InverseSearch, 7, 2, {"a.tex"}},
        Case{{"/j2147483647", "a.tex"}, K::InverseSearch, 2147483647, 1, {"a.tex"}},
        Case{{"/j3", "a.tex", "b.tex"}, K::InverseSearch, 3, 1, {"a.tex"}},
        // A path that merely contains "/j" is a file, not a jump; so is a later "/j" argument.
        Case{{"/home/jo/a.tex"}, K::OpenFiles, 0, 1, {"/home/jo/a.tex"}},
        Case{{"a.tex", "/j3"}, K::OpenFiles, 0, 1, {"a.tex", "/j3"}},
        Case{{"//jo/a.tex", "b.tex"}, K::OpenFiles, 0, 1, {"//jo/a.tex", "b.tex"}},
        // A jump without its file asks for nothing and reads nothing past the arguments.
        Case{{"/j12"}, K::Nothing, 0, 1, {}},
        Case{{"/jabc"}, K::Nothing, 0, 1, {}},
        // Whatever follows "/j" that is not "<line>[,<column>]" is an error naming it.
        Case{{"/jabc", "x.tex"}, K::Invalid, 0, 1, {}, "'abc' は有効な整数ではありません"},
        Case{{"/j2,abc", "x.tex"}, K::Invalid, 0, 1, {}, "'2,abc' は有効な整数ではありません"},
        Case{{"/j", "x.tex"}, K::Invalid, 0, 1, {}, "'' は有効な整数ではありません"},
        Case{{"/j,3", "x.tex"}, K::Invalid, 0, 1, {}, "',3' は有効な整数ではありません"},
        Case{{"/j3,", "x.tex"}, K::Invalid, 0, 1, {}, "'3,' は有効な整数ではありません"},
        Case{{"/j3,4,5", "x.tex"}, K::Invalid, 0, 1, {}, "'3,4,5' は有効な整数ではありません"},
        Case{{"/j 3", "x.tex"}, K::Invalid, 0, 1, {}, "' 3' は有効な整数ではありません"},
        Case{{"/j-", "x.tex"}, K::Invalid, 0, 1, {}, "'-' は有効な整数ではありません"},
        Case{{"/j１２", "x.tex"}, K::Invalid, 0, 1, {}, "'１２' は有効な整数ではありません"},
        Case{{"/j2147483648", "x.tex"}, K::Invalid, 0, 1, {}, "'2147483648' は有効な整数ではありません"},
        Case{{"/jo/a.tex", "b.tex"}, K::Invalid, 0, 1, {}, "'o/a.tex' は有効な整数ではありません"},
        Case{{"/j12x", "a.tex"}, K::Invalid, 0, 1, {}, "'12x' は有効な整数ではありません"},
        Case{{"/j12,y", "a.tex"}, K::Invalid, 0, 1, {}, "'12,y' は有効な整数ではありません"}));

struct InformationCase {
  const char *name;
  QStringList args;
  const char *startsWith;   // empty: nothing to print
};
// Lets gtest name a failing row by its name rather than dumping its fields.
void PrintTo(const InformationCase &c, std::ostream *os) { *os << c.name; }

class CommandLineInformationCases : public ::testing::TestWithParam<InformationCase> {};

TEST_P(CommandLineInformationCases, PrintsUsageOrVersion) {
  const InformationCase &c = GetParam();
  const QString text = CommandLineInformation(c.args);
  // An empty prefix means no text is expected; otherwise the text must start with the prefix and
  // end with a newline.
  if (*c.startsWith == '\0') {
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
  } else {
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.startsWith))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u'\n'));
  }
}

// --help is still recognised after a file, the first of two options wins, and near spellings or
// anything after "--" print nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineInformationCases,
    ::testing::Values(InformationCase{"Version", {"--version"}, "quorlix " QUORLIX_VERSION "\n"},
                      InformationCase{"Help", {"--help"}, "使い方: quorlix [ファイル ...]\n"},
                      InformationCase{"AfterAFile", {"a.tex", "--help"}, "使い方:"},
                      InformationCase{"FirstCounts", {"--version", "--help"}, "quorlix "},
                      InformationCase{"None", {}, ""},
                      InformationCase{"Files", {"a.tex", "/j3"}, ""},
                      InformationCase{"LookAlikes", {"-help", "--Help", "--versions", "-v"}, ""},
                      InformationCase{"AfterDoubleDash", {"--", "--help"}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLineInformation, HelpNamesBothFormsAndTheOptions) {
  const QString help = CommandLineInformation({"--help"});
  for (const char *part : {"quorlix [ファイル ...]", "quorlix /j<行>[,<桁>] <ファイル>", "--help", "--version"})
    EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
}

// Lines below 1 become 1, and lines past the end become one past it, so 500 in a 10-line document
// gives 11.
TEST(ClampJumpLine, KeepsTheLineInsideTheDocumentAndOneAfterIt) {
  EXPECT_EQ(ClampJumpLine(0, 10), 1);
  EXPECT_EQ(ClampJumpLine(-4, 10), 1);
  EXPECT_EQ(ClampJumpLine(5, 10), 5);
  EXPECT_EQ(ClampJumpLine(11, 10), 11);
  EXPECT_EQ(ClampJumpLine(500, 10), 11);
}

TEST(ExpandCommandLineFile, MakesRelativeNamesAbsolute) {
  // A relative name is joined to the given folder and ".." is collapsed; an absolute name is
  // returned unchanged.
  EXPECT_EQ(ExpandCommandLineFile("sub/../a.tex", "/tmp/w"), "/tmp/w/a.tex");
  EXPECT_EQ(ExpandCommandLineFile("/x/y.tex", "/tmp/w"), "/x/y.tex");
}
} // namespace

namespace {
// 日本語.tex as pTeX records it (EUC-JP), as a Windows-made name would be (Shift-JIS), and
// in UTF-8, the spelling on disk.
const QByteArray kEucName("/d/\xC6\xFC\xCB\xDC\xB8\xEC.tex");
const QByteArray kSjisName("/d/\x93\xFA\x96\x7B\x8C\xEA.tex");
const QByteArray kUtf8Name("/d/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.tex");

// `onDisk` lists the paths that the existence check accepts; `want` is the decoded string
// expected.
struct ArgumentCase {
  const char *name;
  QByteArray raw;
  QStringList onDisk;
  QString want;
};

void PrintTo(const ArgumentCase &c, std::ostream *os) { *os << c.name; }

class CommandLineArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLineArgument, IsReadInTheEncodingThatNamesAFile) {
  const ArgumentCase &c = GetParam();
  // The lambda answers the existence check from onDisk alone, so no real file is looked up.
  EXPECT_EQ(DecodeCommandLineArgument(c.raw, [&](const QString &p) { return c.onDisk.contains(p); }), c.want);
}

const QString kJapanese = QStringLiteral("/d/日本語.tex");
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineArgument,
    ::testing::Values(ArgumentCase{"Utf8", kUtf8Name, {kJapanese}, kJapanese},
                      ArgumentCase{"EucJpFromSyncTeX", kEucName, {kJapanese}, kJapanese},
                      ArgumentCase{"ShiftJis", kSjisName, {kJapanese}, kJapanese},
                      ArgumentCase{"AsciiOption", "/j12,5", {}, "/j12,5"},
                      // No reading names a file: the UTF-8 one, with the bad bytes marked.
                      ArgumentCase{"NoSuchFile", kEucName, {}, QString::fromUtf8(kEucName)},
                      // Valid UTF-8 that names no file does not hide an EUC-JP reading that does.
                      ArgumentCase{"Utf8ReadingMissing", kUtf8Name, {QStringLiteral("/d/missing")}, QString::fromUtf8(kUtf8Name)}),
    [](const auto &info) { return std::string(info.param.name); });
} // namespace
