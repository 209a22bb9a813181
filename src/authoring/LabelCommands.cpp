// The cross-reference commands of the text menu: the label command, references and citations
// picked in the label browser, the bibliography skeleton and the index entry.

#include "authoring/Authoring.h"
#include "authoring/AuthoringCommands.h"
#include "authoring/LabelBrowser.h"
#include "authoring/LabelIndexEntry.h"
#include "authoring/LabelPlacement.h"
#include "authoring/LabelTexts.h"
#include "config/AppSettings.h"
#include "document/Document.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

#include <limits>

namespace {

bool CanEdit(const TextEditor &editor) { return !editor.isViewOnly() && !editor.isReadOnly(); }

struct BrowserCaptions {
  QString title, list, view;
};

// Runs the browser over the document as it is in the editor; the key the user picked.
std::optional<QString> BrowseLabels(Authoring &authoring, const QString &prefix, int caretRow,
                                    const BrowserCaptions &captions) {
  Workbench &bench = authoring.bench();
  const TAppSettings &settings = bench.settings();
  LabelBrowserSetup setup;
  setup.searchPrefix = prefix;
  setup.caretRowHint = caretRow;
  setup.title = captions.title;
  setup.listCaption = captions.list;
  setup.viewCaption = captions.view;
  if (!bench.document().isUntitled())
    setup.documentPath = bench.document().name();
  setup.documentText = bench.documentEditor()->documentText();
  setup.settingsFile = settings.SettingsFile;
  setup.fontName = settings.Editor.FontName;
  setup.fontSize = settings.Editor.FontSize;
  LabelBrowser browser(bench.mainWindow(), setup);
  if (bench.prompts().runDialog(browser) != QDialog::Accepted)
    return std::nullopt;
  return browser.chosenKey();
}

void ReferByKind(Authoring &authoring, int tag) {
  const ReferenceKind *kind = ReferenceKindForTag(tag);
  if (!kind || !CanEdit(authoring.editor()))
    return;
  // The browser is worked with the keyboard (arrows, Enter), keys an open input method would
  // take: it is closed while the browser is up, whatever the automatic control says.
  InputMethodPause pause(authoring.inputMethod(), true);
  const bool japanese = IsJapaneseLanguage(authoring.bench().settings().TeX.Language);
  const QString word = ReferenceWord(*kind, japanese);
  const std::optional<QString> key =
      BrowseLabels(authoring, ReferenceSearchPrefix(*kind), authoring.editor().caretLine(),
                   {word + QStringLiteral("の参照"), word + QStringLiteral("のﾗﾍﾞﾙ名"), word + QStringLiteral("の内容")});
  if (key)
    authoring.insert(ReferenceText(*kind, *key, japanese));
}

// The browser preselects the last label at or above the caret for these too: the label
// nearest the place being written is the likeliest one wanted.
void ReferToAnyLabel(Authoring &authoring) {
  if (!CanEdit(authoring.editor()))
    return;
  const std::optional<QString> key =
      BrowseLabels(authoring, QStringLiteral("\\label{"), authoring.editor().caretLine(),
                   {QStringLiteral("TeXラベルの参照"), QStringLiteral("ﾗﾍﾞﾙ名"), QStringLiteral("ﾗﾍﾞﾙの内容")});
  if (key)
    authoring.insert(WholeLabelReferenceText(*key));
}

void Cite(Authoring &authoring) {
  if (!CanEdit(authoring.editor()))
    return;
  const std::optional<QString> key =
      BrowseLabels(authoring, QStringLiteral("\\bibitem{"), authoring.editor().caretLine(),
                   {QStringLiteral("文献参照"), QStringLiteral("文献参照名"), QStringLiteral("文献内容")});
  if (key)
    authoring.insert(CitationText(*key), 0, CitationCaretColumns(*key));
}

void PutLabel(Authoring &authoring) {
  TextEditor &editor = authoring.editor();
  if (!CanEdit(editor) || editor.length() == 0)
    return;
  const std::optional<LabelPlacement> place =
      PlaceLabel(editor.caretLine(), [&editor](int row) { return editor.lineText(row); });
  if (!place)
    return;
  if (!place->appended.isEmpty()) {
    const int end = int(editor.lineText(place->row).size()) + 1;
    editor.select(place->row, end, place->row, end);
    editor.replaceSelection(place->appended);
  }
  editor.setCaret(place->row, place->caretColumn);
}

void MakeBibliography(Authoring &authoring) {
  TextEditor &editor = authoring.editor();
  if (!CanEdit(editor))
    return;
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  int count = 0;
  // A count below 1 still gives the environment, without entries.
  if (!authoring.askNumber(QStringLiteral("参考文献"), QStringLiteral("文献数はいくつですか?"), &count,
                           std::numeric_limits<int>::min()))
    return;
  authoring.insert(BibliographyText(count));
  editor.setCaret(editor.caretLine() - BibliographyFirstItemRowsUp(count), kBibliographyItemColumn);
}

// Follows the caret with "\index{" and "@word}" as one undo step, the caret between them.
void InsertIndexEntry(Authoring &authoring, TextEditor &editor, const QString &word) {
  editor.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
  authoring.insertInto(editor, IndexOpening());
  const int readingAt = editor.caretIndex();
  authoring.insertInto(editor, IndexClosing(word));
  editor.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
  editor.setCaretIndex(readingAt);
}

void AddIndexEntry(Authoring &authoring) {
  TextEditor &editor = authoring.editor();
  if (!CanEdit(editor))
    return;
  if (editor.hasSelectedText()) {
    const QString word = IndexWordOfSelection(editor.selectionText());
    // The selected text stays as it is: the entry goes behind it.
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
    InsertIndexEntry(authoring, editor, word);
  } else {
    const int top = editor.topLine();
    const std::optional<EmphasisMatch> match = LastEmphasisBefore(
        editor.caretLine(), editor.caretColumn(), [&editor](int row) { return editor.lineText(row); });
    if (match) {
      editor.setCaret(match->row, match->column + match->length);
      InsertIndexEntry(authoring, editor, match->word);
      // The entry may be far above the caret: the view stays where the author was looking.
      if (editor.caretLine() >= top)
        editor.setTopLine(top);
    }
  }
  // The author types the reading in front of the "@", in Japanese.
  if (authoring.inputMethodControl() && !authoring.inputMethod().isOpen())
    authoring.inputMethod().setOpen(true);
}

} // namespace

CommandList LabelCommands(Authoring &authoring) {
  CommandList commands;
  for (const ReferenceKind &kind : ReferenceKinds())
    commands.push_back({kind.itemName, [&authoring, tag = kind.tag] { ReferByKind(authoring, tag); }});
  for (const char *id : {"ReferWholeLabels", "LabelAllButton"})
    commands.push_back({id, [&authoring] { ReferToAnyLabel(authoring); }});
  for (const char *id : {"CitationMenu", "CitationButton"})
    commands.push_back({id, [&authoring] { Cite(authoring); }});
  commands.push_back({"LabelMenu", [&authoring] { PutLabel(authoring); }});
  commands.push_back({"BibListMenu", [&authoring] { MakeBibliography(authoring); }});
  commands.push_back({"IndexMenu", [&authoring] { AddIndexEntry(authoring); }});
  return commands;
}
