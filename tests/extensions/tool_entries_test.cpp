/*
 * Covers the tool menu's data handling without a window. ParseToolValue reads a stored value made
 * of a quoted or plain caption, a program, parameters and an optional LogDisplay flag. ReadTools
 * and WriteTools carry a ToolTable to and from the ToolMenu section of an IniFile.
 * SplitToolParameters cuts parameters into words, and BuildToolRun fills the percent names in each
 * word and picks the program, working folder and output capture.
 */
#include "config/IniFile.h"
#include "extensions/ToolEntries.h"

#include <gtest/gtest.h>

namespace {
TEST(ToolEntries, StoredValuesReadBack) {
  struct Case { const char *value; const char *caption, *program, *parameters; bool log; };
  // Quotes let a caption hold a comma; only a fourth field of LogDisplay turns on showOutput, and
  // missing fields come back empty.
  for (const Case c : {Case{"\"BibTeX\",pbibtex,%n,LogDisplay", "BibTeX", "pbibtex", "%n", true},
                       Case{"\"a, b\",prog,-x %f", "a, b", "prog", "-x %f", false},
                       Case{"plain,prog,-x,Other", "plain", "prog", "-x", false},
                       Case{"\"only\",prog", "only", "prog", "", false}}) {
    const ToolEntry entry = ParseToolValue(QString::fromUtf8(c.value));
    EXPECT_TRUE(entry.defined);
    EXPECT_EQ(entry.caption, QString::fromUtf8(c.caption)) << c.value;
    EXPECT_EQ(entry.program, QString::fromUtf8(c.program)) << c.value;
    EXPECT_EQ(entry.parameters, QString::fromUtf8(c.parameters)) << c.value;
    EXPECT_EQ(entry.showOutput, c.log) << c.value;
  }
  // An empty value means no tool is defined in that slot.
  EXPECT_FALSE(ParseToolValue(QString()).defined);
}

TEST(ToolEntries, TableRoundTripAndADeletedEntryStaysDeleted) {
  IniFile ini = IniFile::fromBytes("[ToolMenu]\r\nToolMenu3=\"old\",x,y\r\n");
  ToolTable table = ReadTools(ini);
  ASSERT_TRUE(table[3].stored);
  // An empty entry still marked stored counts as a deletion: WriteTools must remove the key rather
  // than keep the old value.
  table[3] = ToolEntry{};
  table[3].stored = true;
  table[0] = ParseToolValue(QStringLiteral("\"Copy\",cp,%f %x.bak,LogDisplay"));
  WriteTools(ini, table);
  EXPECT_FALSE(ini.hasKey("ToolMenu", "ToolMenu3"));
  EXPECT_EQ(ini.readString("ToolMenu", "ToolMenu0"), QStringLiteral("\"Copy\",cp,%f %x.bak,LogDisplay"));
  // Defined and deleted within one session: its key goes as well.
  const bool stored = table[0].stored;
  table[0] = ToolEntry{};
  table[0].stored = stored;
  WriteTools(ini, table);
  // Read back through the written bytes, so the check covers what a fresh load would see, not the
  // live table.
  EXPECT_FALSE(ReadTools(IniFile::fromBytes(ini.toBytes()))[0].defined);
}

TEST(ToolEntries, WordsAreSplitBeforeNamesAreFilledIn) {
  struct Case { const char *parameters; QStringList words; };
  // Blanks and tabs separate words; double quotes group and are dropped, so "" is an empty word
  // and a"b c"d is one word; shell characters get no special meaning.
  for (const Case &c : {Case{"-kanji=utf8 %b", {"-kanji=utf8", "%b"}},
                        Case{"  a\t b  ", {"a", "b"}},
                        Case{"-o \"my out.txt\" %f", {"-o", "my out.txt", "%f"}},
                        Case{"\"\" x", {"", "x"}},
                        Case{"a\"b c\"d", {"ab cd"}},
                        Case{"$(touch x) ; `y`", {"$(touch", "x)", ";", "`y`"}},
                        Case{"", {}}})
    EXPECT_EQ(SplitToolParameters(QString::fromUtf8(c.parameters)), c.words) << c.parameters;
}

struct Filling {
  const char *parameters;
  const char *document;
  const char *project;
  QStringList arguments;
};

class ToolArguments : public ::testing::TestWithParam<Filling> {};

TEST_P(ToolArguments, EachNameStaysOneArgument) {
  const Filling &c = GetParam();
  ToolEntry entry;
  entry.defined = true;
  entry.program = QStringLiteral("tool");
  entry.parameters = QString::fromUtf8(c.parameters);
  // Names are filled after splitting, so a path containing blanks stays one argument; the third
  // field is true, as for a document that exists on disk.
  const ToolRun run = BuildToolRun(entry, {QString::fromUtf8(c.document), QString::fromUtf8(c.project), true});
  EXPECT_EQ(run.arguments, c.arguments) << c.parameters << " / " << c.document;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolArguments,
    ::testing::Values(
        Filling{"-kanji=utf8 %b", "/doc/a b.tex", "", {"-kanji=utf8", "a b.tex"}},
        Filling{"%n.bbl %p", "/doc/ch1.tex", "/doc/main.tex", {"ch1.bbl", "main"}},
        Filling{"%p", "/doc/ch1.tex", "", {"ch1"}},
        Filling{"%f %f", "/doc/a.tex", "", {"/doc/a.tex", "/doc/a.tex"}},
        Filling{"--in=%f", "/d d/a.tex", "", {"--in=/d d/a.tex"}},
        Filling{"%x.pdf %n", "/doc.d/a.b.tex", "", {"/doc.d/a.b.pdf", "a.b"}},
        // What a name brings in is not filled again.
        Filling{"%f", "/doc/a%f.tex", "", {"/doc/a%f.tex"}},
        // A percent sign before any other letter stays; %% is two of them.
        Filling{"100% %q %%f %", "/d/a.tex", "", {"100%", "%q", "%/d/a.tex", "%"}},
        // Quotes, blanks, "$", ";" and backquotes in a name reach the program as they are.
        Filling{"%f %x.bak", "/t/it's \"a\" $(touch pwned); touch pwned `id`.tex", "",
                {"/t/it's \"a\" $(touch pwned); touch pwned `id`.tex",
                 "/t/it's \"a\" $(touch pwned); touch pwned `id`.bak"}},
        Filling{"%b", "新規ファイル", "", {"新規ファイル"}}));

TEST(ToolEntries, TheRunGoesToTheDocumentsFolderWhenTheFileExists) {
  ToolEntry entry;
  entry.defined = true;
  entry.program = QStringLiteral(" \"/opt/my tools/run\" ");
  entry.showOutput = true;
  ToolRun run = BuildToolRun(entry, {QStringLiteral("/work/papers/a b/x.tex"), QString(), true});
  // The blanks around the program and the quotes holding it are removed, but the inner space
  // stays.
  EXPECT_EQ(run.program, QStringLiteral("/opt/my tools/run"));
  // The working folder is the document's folder, blanks and all.
  EXPECT_EQ(run.workingFolder, QStringLiteral("/work/papers/a b"));
  EXPECT_TRUE(run.captureOutput);
  // An untitled document has no folder: the tool starts without one.
  run = BuildToolRun(entry, {QStringLiteral("新規ファイル"), QString(), false});
  EXPECT_TRUE(run.workingFolder.isEmpty());
}
} // namespace
