// The structure panel's scan of a document, as it runs on every document opened or edited.
// Input: the document's text as UTF-8.

#include "FuzzInput.h"

#include "extensions/Outline.h"

namespace {

// Lines as the editor counts them: LF, CR LF and a lone CR each end one.
int LineCount(QStringView text) {
  int lines = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
      ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = fuzz::Text(data, size);
  const Outline outline = ScanOutline(text);
  const int lines = LineCount(text);

  FUZZ_CHECK(outline.topLevel >= -1 && outline.topLevel <= 1);
  FUZZ_CHECK(outline.topLevel != -1 || outline.nodes.isEmpty());
  for (const OutlineNode &node : outline.nodes) {
    FUZZ_CHECK(node.depth >= 0 && node.depth <= 2);
    FUZZ_CHECK(node.line >= 1 && node.line <= lines);
    // The tree's text gives the line back, whatever ";" the title holds.
    FUZZ_CHECK(OutlineNodeLine(OutlineNodeText(node)) == node.line);
  }

  for (const char *command : {"\\chapter", "\\section", "\\section*", "\\subsection", "\\subsubsection", "\\paragraph"}) {
    for (const int line : {1, lines / 2 + 1, lines, lines + 1}) {
      const OutlinePlacement p = PlaceInsertedHeading(outline.nodes, outline.topLevel, QLatin1String(command), line);
      if (p.listed) {
        FUZZ_CHECK(p.index >= 0 && p.index <= outline.nodes.size());
        FUZZ_CHECK(p.depth >= 0 && p.depth <= 2);
      }
    }
  }

  // A node's text as any item of the tree could hold it.
  (void)OutlineNodeLine(text.left(200));
  return 0;
}
