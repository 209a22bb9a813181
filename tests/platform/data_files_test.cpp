/*
 * Checks how DataFilePath turns a relative data file name and a program folder into a full path. A
 * temporary prefix holds a bin folder and a share/quorlix folder, each with an empty help
 * subfolder, and each test writes files into them before asking. The copy beside the program wins
 * over the installed one, and a name found in neither gives an empty string.
 */
#include "platform/DataFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestFiles.h"

namespace {
// <prefix>/bin is the program's folder; <prefix>/share/quorlix the installed data.
class DataFileLookup : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(prefix.isValid());
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("bin/help")));
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("share/quorlix/help")));
  }
  QString bin() const { return prefix.filePath("bin"); }
  QTemporaryDir prefix;
};

TEST_F(DataFileLookup, BesideTheProgramFirstThenTheInstalledData) {
  ASSERT_TRUE(WriteWholeFile(prefix.filePath("share/quorlix/help/a.html"), "installed"));
  EXPECT_EQ(DataFilePath("help/a.html", bin()), prefix.filePath("share/quorlix/help/a.html"));
  ASSERT_TRUE(WriteWholeFile(prefix.filePath("bin/help/a.html"), "beside"));
  // The same call now gives the copy beside the program, so each call looks at the files as they
  // are at that moment.
  EXPECT_EQ(DataFilePath("help/a.html", bin()), prefix.filePath("bin/help/a.html"));
}

TEST_F(DataFileLookup, NeitherGivesNothing) {
  EXPECT_EQ(DataFilePath("help/missing.html", bin()), QString());
  // A program folder that does not exist gives an empty string too.
  EXPECT_EQ(DataFilePath("TeXCommands.txt", prefix.filePath("nowhere")), QString());
}
} // namespace
