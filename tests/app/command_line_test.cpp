#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {
struct Case {
  QStringList args;
  CommandLineRequest::Kind kind;
  int line;
  int column;
  QStringList files;
};

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, Parses) {
  const Case &c = GetParam();
  const CommandLineRequest r = ParseCommandLine(c.args);
  EXPECT_EQ(r.kind, c.kind);
  EXPECT_EQ(r.files, c.files);
  if (c.kind == CommandLineRequest::InverseSearch) {
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.column, c.column);
  }
}

using K = CommandLineRequest;
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(
        Case{{}, K::Nothing, 0, 1, {}},
        Case{{"/j12,5", "a.tex"}, K::InverseSearch, 12, 5, {"a.tex"}},
        Case{{"/j12", "a b.tex"}, K::InverseSearch, 12, 1, {"a b.tex"}},
        Case{{"/j0,-3", "a.tex"}, K::InverseSearch, 0, 1, {"a.tex"}},
        // A path that merely contains "/j" is a file, not a jump.
        Case{{"/home/jo/a.tex"}, K::OpenFiles, 0, 1, {"/home/jo/a.tex"}},
        Case{{"/jo/a.tex", "b.tex"}, K::OpenFiles, 0, 1, {"/jo/a.tex", "b.tex"}},
        // A jump without its file asks for nothing and reads nothing past the arguments.
        Case{{"/j12"}, K::Nothing, 0, 1, {}},
        Case{{"/j12x", "a.tex"}, K::Invalid, 0, 1, {}},
        Case{{"/j12,y", "a.tex"}, K::Invalid, 0, 1, {}}));

TEST(ClampJumpLine, KeepsTheLineInsideTheDocumentAndOneAfterIt) {
  EXPECT_EQ(ClampJumpLine(0, 10), 1);
  EXPECT_EQ(ClampJumpLine(-4, 10), 1);
  EXPECT_EQ(ClampJumpLine(5, 10), 5);
  EXPECT_EQ(ClampJumpLine(11, 10), 11);
  EXPECT_EQ(ClampJumpLine(500, 10), 11);
}

TEST(ExpandCommandLineFile, MakesRelativeNamesAbsolute) {
  EXPECT_EQ(ExpandCommandLineFile("sub/../a.tex", "/tmp/w"), "/tmp/w/a.tex");
  EXPECT_EQ(ExpandCommandLineFile("/x/y.tex", "/tmp/w"), "/x/y.tex");
}
} // namespace
