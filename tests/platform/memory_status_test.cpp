#include "platform/MemoryStatus.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
struct MemInfoCase {
  const char *name;
  const char *meminfo;
  qint64 totalKB;     // -1: nothing to report
  int loadPercent;
};
// A stable test name: the default would print the struct's bytes, pointers included.
void PrintTo(const MemInfoCase &c, std::ostream *os) { *os << c.name; }


class MemoryStatusParsing : public ::testing::TestWithParam<MemInfoCase> {};

TEST_P(MemoryStatusParsing, TotalAndLoad) {
  const MemInfoCase &c = GetParam();
  const std::optional<MemoryStatus> status = ParseMemoryStatus(c.meminfo);
  if (c.totalKB < 0) {
    EXPECT_FALSE(status.has_value());
    return;
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->totalKB, c.totalKB);
  EXPECT_EQ(status->loadPercent, c.loadPercent);
}

INSTANTIATE_TEST_SUITE_P(
    MemInfo, MemoryStatusParsing,
    ::testing::Values(
        // A real kernel's lines: MemFree is far less than MemAvailable, and must not be used.
        MemInfoCase{"Modern", "MemTotal:       16314368 kB\nMemFree:         1034580 kB\n"
                              "MemAvailable:    9298188 kB\nBuffers:          412340 kB\nCached:          7519264 kB\n",
                    16314368, 43},
        // Rounded to the nearest percent: 2/3 in use is 67, not 66.
        MemInfoCase{"Rounded", "MemTotal: 3 kB\nMemAvailable: 1 kB\n", 3, 67},
        MemInfoCase{"AllFree", "MemTotal: 2048 kB\nMemAvailable: 2048 kB\n", 2048, 0},
        // A kernel older than MemAvailable: free, buffers and the page cache count as available.
        MemInfoCase{"NoMemAvailable", "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n", 1000, 60},
        MemInfoCase{"OrderAndSpacing", "Cached:\t250 kB\nMemTotal:\t1000 kB\nMemFree:\t100 kB\nBuffers:\t50 kB\n", 1000, 60},
        // Available above total (a reading between two updates) is no negative load.
        MemInfoCase{"AvailableAboveTotal", "MemTotal: 1000 kB\nMemAvailable: 1200 kB\n", 1000, 0},
        MemInfoCase{"NoTotal", "MemFree: 100 kB\nMemAvailable: 100 kB\n", -1, 0},
        MemInfoCase{"ZeroTotal", "MemTotal: 0 kB\nMemAvailable: 0 kB\n", -1, 0},
        MemInfoCase{"Empty", "", -1, 0}),
    [](const ::testing::TestParamInfo<MemInfoCase> &info) { return std::string(info.param.name); });

TEST(MemoryStatusText, ThousandsSeparatorsAndPercent) {
  const std::pair<qint64, const char *> sizes[] = {
      {0, "0 KB"}, {999, "999 KB"}, {1000, "1,000 KB"}, {16314368, "16,314,368 KB"}, {123456789012, "123,456,789,012 KB"}};
  for (const auto &[kb, text] : sizes)
    EXPECT_EQ(PhysicalMemoryText(kb), QString::fromUtf8(text)) << kb;
  EXPECT_EQ(MemoryLoadText(43), "43 %");
  EXPECT_EQ(MemoryLoadText(100), "100 %");
}

TEST(MemoryStatusReading, ThisMachine) {
  // /proc files report a size of 0; reading must not stop there.
  const std::optional<MemoryStatus> status = ReadMemoryStatus();
  ASSERT_TRUE(status.has_value());
  EXPECT_GT(status->totalKB, 0);
  EXPECT_GE(status->loadPercent, 0);
  EXPECT_LE(status->loadPercent, 100);
  EXPECT_FALSE(ReadMemoryStatus(QStringLiteral("/nonexistent/meminfo")).has_value());
}
} // namespace
