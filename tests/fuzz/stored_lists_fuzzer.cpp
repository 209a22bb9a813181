// The small files and settings lists the program reads back: /proc/meminfo, a personal
// dictionary, the file history and the search lists of the settings file, the completion word
// list (TeXCommands.txt) and the labels of a source.  Input: one file's bytes, read as each.

#include "FuzzInput.h"

#include "authoring/LabelScan.h"
#include "config/IniFile.h"
#include "document/FileHistory.h"
#include "editing/CompletionList.h"
#include "editing/PersonalDictionary.h"
#include "editing/SearchHistory.h"
#include "platform/MemoryStatus.h"

#include <algorithm>

namespace {

bool HasLineBreak(const QString &text) { return text.contains(u'\r') || text.contains(u'\n'); }

// Each word must come back non-empty, trimmed and on one line, and the strict less-than against
// the word before means the list is in ascending QString order with no word twice.
void CheckDictionary(const QByteArray &bytes) {
  const QStringList words = ParsePersonalDictionary(bytes);
  for (qsizetype i = 0; i < words.size(); ++i) {
    FUZZ_CHECK(!words[i].isEmpty() && words[i].trimmed() == words[i] && !words[i].contains(u'\n'));
    if (i > 0)
      FUZZ_CHECK(words[i - 1] < words[i]);
  }
  // Written and read again, the list is the same.
  FUZZ_CHECK(ParsePersonalDictionary(SerializePersonalDictionary(words)) == words);
}

void CheckHistory(const IniFile &ini) {
  const QStringList history = ReadHistory(ini);
  FUZZ_CHECK(history.size() <= kHistoryLimit);
  for (const QString &entry : history) {
    const HistoryEntry e = ParseHistoryEntry(entry);
    // Rebuilding an entry's text from its parsed path, line and column and parsing that again must
    // give the same three parts back.
    const HistoryEntry again = ParseHistoryEntry(HistoryEntryText(e.path, e.line, e.column));
    FUZZ_CHECK(again.path == e.path && again.line == e.line && again.column == e.column);
  }
  if (!history.isEmpty()) {
    const QString path = ParseHistoryEntry(history.last()).path;
    const QStringList added = AddToHistory(history, path, 3, 4);
    FUZZ_CHECK(added.size() <= kHistoryLimit && added.size() >= history.size());
    // Moving the last index to the top keeps the count and brings the last entry first.
    const QStringList moved = MoveToTop(history, int(history.size() - 1));
    FUZZ_CHECK(moved.size() == history.size() && moved.first() == history.last());
  }
  // The copy keeps every other section of the input, and each write below goes into this same
  // copy, so the history and both search lists must read back unchanged beside one another.
  IniFile copy = ini;
  WriteHistory(copy, history);
  FUZZ_CHECK(ReadHistory(IniFile::fromBytes(copy.toBytes())) == history);

  for (const QString &section : {SearchItemsSection(), ReplaceItemsSection()}) {
    const QStringList items = ReadSearchHistory(ini, section);
    FUZZ_CHECK(items.size() <= kSearchHistoryLimit);
    for (const QString &item : items)
      FUZZ_CHECK(!item.isEmpty());
    // Putting the last item again in upper case (or "x" on an empty list) is checked only against
    // the size limit.
    const QStringList first = PutFirst(items, items.isEmpty() ? QStringLiteral("x") : items.last().toUpper());
    FUZZ_CHECK(first.size() <= kSearchHistoryLimit);
    WriteSearchHistory(copy, section, items);
    FUZZ_CHECK(ReadSearchHistory(IniFile::fromBytes(copy.toBytes()), section) == items);
  }
  const SearchDialogOptions options = ReadSearchOptions(ini);
  WriteSearchOptions(copy, options);
  FUZZ_CHECK(ReadSearchOptions(IniFile::fromBytes(copy.toBytes())) == options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  const QString text = fuzz::Text(bytes);

  // Only input that ParseMemoryStatus accepts is checked: a positive total and a load between 0
  // and 100.
  if (const auto memory = ParseMemoryStatus(bytes)) {
    FUZZ_CHECK(memory->totalKB > 0);
    FUZZ_CHECK(memory->loadPercent >= 0 && memory->loadPercent <= 100);
    (void)PhysicalMemoryText(memory->totalKB);
    (void)MemoryLoadText(memory->loadPercent);
  }

  CheckDictionary(bytes);
  CheckHistory(IniFile::fromBytes(bytes));

  for (const CompletionEntry &entry : ParseCompletionList(text)) {
    FUZZ_CHECK(!entry.insertText.contains(u'\n') && !entry.displayText.contains(u'\n'));
    FUZZ_CHECK(!entry.insertText.isEmpty() || !entry.displayText.isEmpty());
    (void)CompletionEntryMatches(entry, QStringView(text).left(3));
  }
  const int word = CompletionWordLength(text);
  FUZZ_CHECK(word >= 0 && word <= text.size());

  // Each prefix is scanned over the same text; rows must never go back, and since row starts at 1,
  // the first label's row is at least 1.
  for (const QString &prefix : {QStringLiteral("\\label{"), QStringLiteral("\\bibitem{"), QStringLiteral("\\ref{")}) {
    const QList<LabelEntry> labels = ScanLabels(text, prefix);
    int row = 1;
    for (const LabelEntry &label : labels) {
      FUZZ_CHECK(label.row >= row);
      FUZZ_CHECK(!HasLineBreak(label.key) && !label.key.contains(u'}'));
      row = label.row;
      (void)LabelEntryText(label);
    }
    // The second argument is size % 50, so 0 to 49; the answer must index a label, or be 0 when
    // there are none.
    const int preselected = PreselectedLabelEntry(labels, int(size % 50));
    FUZZ_CHECK(preselected >= 0 && (labels.isEmpty() ? preselected == 0 : preselected < labels.size()));
  }
  return 0;
}
