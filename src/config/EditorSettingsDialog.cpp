/*
 * Builds a three-page editor-settings dialog with basic options, key bindings and TeX
 * highlighting, which edits a copy of the editor section. The constructor decodes stored colours
 * and styles into QColor, QFont and FontStyleSet members. Buttons open pickers through the
 * m_chooseColor and m_chooseFont function objects, store the result in a member and call
 * updatePreviews; some check boxes call updateVisibility to show or hide the controls that depend
 * on them. Nothing is written back while the dialog is open: editorSection() starts from the
 * section passed in and overwrites the fields the dialog edits, so any field without a control
 * passes through unchanged.
 */
#include "config/EditorSettingsDialog.h"

#include "config/EditorSettingsRules.h"
#include "config/StoredKeysAndColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// Captures all four style flags of a font, in FontStyleSet's field order.
FontStyleSet styleOf(const QFont &font) { return {font.bold(), font.italic(), font.underline(), font.strikeOut()}; }

// Returns a copy of `font` with bold, italic and underline taken from `style`; the copy keeps the
// font's other properties.
QFont withStyle(QFont font, const FontStyleSet &style) {
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

// autoFillBackground is needed for the label to paint the Window-role colour behind its text;
// without it only the text colour would change.
void showPair(QLabel *preview, const QFont &font, const QColor &text, const QColor &background) {
  preview->setFont(font);
  preview->setAutoFillBackground(true);
  QPalette pal = preview->palette();
  pal.setColor(QPalette::Window, background);
  pal.setColor(QPalette::WindowText, text);
  preview->setPalette(pal);
}

// A framed, centred label at least 120×28, with an object name so it can be found by name.
QLabel *preview(const QString &text, const QString &name) {
  auto *label = new QLabel(text);
  label->setObjectName(name);
  label->setFrameShape(QFrame::Box);
  label->setMinimumSize(120, 28);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// setRange runs before setValue, so `value` is clamped into [low, high]; a stored TabSpaceCount of
// 20 shows as 16.
QSpinBox *spin(const QString &name, int low, int high, int step, int value) {
  auto *box = new QSpinBox;
  box->setObjectName(name);
  box->setRange(low, high);
  box->setSingleStep(step);
  box->setValue(value);
  return box;
}

QCheckBox *check(const QString &caption, const QString &name, bool on) {
  auto *box = new QCheckBox(caption);
  box->setObjectName(name);
  box->setChecked(on);
  return box;
}
} // namespace

// `current` is kept in m_base, which editorSection() starts from; `editorWidth` is used only by
// the fit-to-window button.
EditorSettingsDialog::EditorSettingsDialog(const TAppSettings::EditorSection &current, int editorWidth, QWidget *parent)
    : QDialog(parent), m_base(current), m_editorWidth(editorWidth) {
  setObjectName(QStringLiteral("EditorSettingsDialog"));
  setWindowTitle(QStringLiteral("エディタ設定"));
  resize(730, 532);
  // Each picker returns nullopt when cancelled, and the callers then leave the value as it was.
  m_chooseColor = [this](const QColor &start) -> std::optional<QColor> {
    const QColor c = QColorDialog::getColor(start, this);
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
  };
  m_chooseFont = [this](const QFont &start) -> std::optional<QFont> {
    bool ok = false;
    // Offers only monospaced, scalable fonts.
    const QFont f = QFontDialog::getFont(&ok, start, this, QString(), QFontDialog::MonospacedFonts | QFontDialog::ScalableFonts);
    return ok ? std::optional<QFont>(f) : std::nullopt;
  };

  m_font = EditorFont(current);
  m_textColor = ColorFromTColor(current.FontColor);
  // With highlighting on, what shows behind the text is the blanks' colour.
  m_background = ColorFromTColor(current.Hilight ? current.SpaceColor : current.BackColor);
  // Always taken from SpaceColor, whatever Hilight says. The highlight previews draw on it, and
  // editorSection() stores it back as SpaceColor.
  m_previewBackground = ColorFromTColor(current.SpaceColor);
  m_selectedText = ColorFromTColor(current.SelectForColor);
  m_selectedBackground = ColorFromTColor(current.SelectBackColor);
  m_commandColor = ColorFromTColor(current.TeXCommand1Color);
  m_mathColor = ColorFromTColor(current.MathModeColor);
  m_braceColor = ColorFromTColor(current.BraceColor);
  m_bracketColor = ColorFromTColor(current.BracketColor);
  m_commentColor = ColorFromTColor(current.CommentColor);
  m_spellColor = ColorFromTColor(current.SpellChekUnderLineColor);
  // The style words are parsed once here; from then on the style check boxes update these sets in
  // place.
  m_commandStyle = StrtoStyles(current.TeXCommand1Style);
  m_commentStyle = StrtoStyles(current.CommentStyle);

  m_pages = new QListWidget;
  m_pages->setObjectName(QStringLiteral("pageList"));
  m_pages->setFixedWidth(140);
  m_stack = new QStackedWidget;
  // The pages must be built before anything else uses them, because the builders create the member
  // widgets that updatePreviews, updateVisibility and the tab order reach. Each page sits in a
  // resizable scroll area so it stays usable in a small dialog.
  for (QWidget *page : {buildBasicPage(), buildKeyPage(), buildHighlightPage()}) {
    auto *scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    m_stack->addWidget(scroll);
  }
  // The third stack page exists even when its list row is missing, so list rows and stack indexes
  // stay one to one.
  m_pages->addItems({QStringLiteral("基本"), QStringLiteral("キー割り当て")});
  // With highlighting off its colours are not offered, but they are still given back.
  if (current.Hilight)
    m_pages->addItem(QStringLiteral("TeX命令の色付け"));
  // Row -1, when there is no current item, leaves the shown page as it was.
  connect(m_pages, &QListWidget::currentRowChanged, m_stack, [this](int row) {
    if (row >= 0)
      m_stack->setCurrentIndex(row);
  });
  m_pages->setCurrentRow(0);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton *help = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("helpButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // m_help is optional; when it is not set, the button does nothing.
  connect(help, &QPushButton::clicked, this, [this] {
    if (m_help)
      m_help();
  });

  auto *columns = new QHBoxLayout;
  columns->addWidget(m_pages);
  columns->addWidget(m_stack, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);
  // These run once after all three pages exist, since they use preview labels and check boxes from
  // every page.
  updatePreviews();
  updateVisibility();
  // From the page list Tab goes into the key table when its page is shown (hidden widgets are
  // passed over), and from the table to the list of keys.
  QWidget::setTabOrder(m_pages, m_keys);
  QWidget::setTabOrder(m_keys, m_keyChoices);
  m_pages->setFocus();
}

// Rows are laid out from top to bottom; `row` is incremented before each new row, and widgets that
// share a row reuse it without the increment.
QWidget *EditorSettingsDialog::buildBasicPage() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  int row = 0;
  auto button = [this](const QString &caption, auto slot) {
    auto *b = new QPushButton(caption);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };

  m_fontPreview = preview(QStringLiteral("Aaあぁアァ亜宇"), QStringLiteral("fontPreview"));
  grid->addWidget(button(QStringLiteral("フォント選択"), [this] { pickFont(); }), row, 0);
  grid->addWidget(button(QStringLiteral("フォント色"), [this] { pickColor(TextColor); }), row, 1);
  grid->addWidget(button(QStringLiteral("背景色"), [this] { pickColor(Background); }), row, 2);
  grid->addWidget(m_fontPreview, ++row, 0, 1, 3);
  m_selectedPreview = preview(QStringLiteral("選択範囲"), QStringLiteral("selectedPreview"));
  grid->addWidget(button(QStringLiteral("選択フォント色"), [this] { pickColor(SelectedText); }), ++row, 0);
  grid->addWidget(button(QStringLiteral("選択背景色"), [this] { pickColor(SelectedBackground); }), row, 1);
  grid->addWidget(m_selectedPreview, row, 2);

  m_defaultColors = check(QStringLiteral("デフォルトの色設定を使用する"), QStringLiteral("defaultColorsCheck"), false);
  m_presetBox = new QGroupBox;
  auto *presets = new QHBoxLayout(m_presetBox);
  m_whitePreset = new QRadioButton(QStringLiteral("背景色ホワイト"));
  m_whitePreset->setObjectName(QStringLiteral("whitePresetRadio"));
  m_navyPreset = new QRadioButton(QStringLiteral("背景色ネイビー"));
  m_navyPreset->setObjectName(QStringLiteral("navyPresetRadio"));
  presets->addWidget(m_whitePreset);
  presets->addWidget(m_navyPreset);
  connect(m_whitePreset, &QRadioButton::clicked, this, [this] { usePreset(0); });
  connect(m_navyPreset, &QRadioButton::clicked, this, [this] { usePreset(1); });
  // Toggling the box changes no colour; it only shows or hides the preset group and enables or
  // disables it. Colours change when a preset radio is clicked.
  connect(m_defaultColors, &QCheckBox::toggled, this, [this](bool on) {
    // Unchecked, then checked again: no preset is chosen until one is clicked.
    for (QRadioButton *r : {m_whitePreset, m_navyPreset}) {
      // An auto-exclusive radio button cannot be unchecked on its own, so exclusivity is switched
      // off around setChecked(false).
      r->setAutoExclusive(false);
      r->setChecked(false);
      r->setAutoExclusive(true);
    }
    m_presetBox->setVisible(on);
    m_presetBox->setEnabled(on);
  });
  grid->addWidget(m_defaultColors, ++row, 0, 1, 3);
  grid->addWidget(m_presetBox, ++row, 0, 1, 3);

  auto *caretBox = new QGroupBox(QStringLiteral("キャレットの形状"));
  auto *caret = new QHBoxLayout(caretBox);
  m_barCaret = new QRadioButton(QStringLiteral("デフォルト(縦線)"));
  m_barCaret->setObjectName(QStringLiteral("barCaretRadio"));
  m_underlineCaret = new QRadioButton(QStringLiteral("下線"));
  m_underlineCaret->setObjectName(QStringLiteral("underlineCaretRadio"));
  caret->addWidget(m_barCaret);
  caret->addWidget(m_underlineCaret);
  (m_base.CaretStyle == 1 ? m_barCaret : m_underlineCaret)->setChecked(true);
  grid->addWidget(caretBox, ++row, 0, 1, 3);

  m_lineNumbers = check(QStringLiteral("行番号を表示する"), QStringLiteral("lineNumbersCheck"), m_base.LineNumber);
  grid->addWidget(m_lineNumbers, ++row, 0, 1, 3);
  // Stored values outside these ranges are clamped when shown and come back clamped from
  // editorSection(); an UndoMax of 2000 returns as 1024.
  m_lineSpacing = spin(QStringLiteral("lineSpacingSpin"), 0, 50, 1, m_base.LineMargin);
  m_tabWidth = spin(QStringLiteral("tabWidthSpin"), 2, 16, 2, m_base.TabSpaceCount);
  m_undoLimit = spin(QStringLiteral("undoLimitSpin"), 64, 1024, 2, m_base.UndoMax);
  m_timeOut = spin(QStringLiteral("timeOutSpin"), 0, std::numeric_limits<int>::max(), 10, m_base.TimeOut);
  grid->addWidget(new QLabel(QStringLiteral("行間")), ++row, 0);
  grid->addWidget(m_lineSpacing, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("タブ幅")), ++row, 0);
  grid->addWidget(m_tabWidth, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("元に戻す回数")), ++row, 0);
  grid->addWidget(m_undoLimit, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("DDEサーバーのQuorlixから他のQuorlixへジャンプするタイミング(ミリ秒)")), ++row, 0, 1, 2);
  grid->addWidget(m_timeOut, row, 2);

  m_wordWrap = check(QStringLiteral("ワードラップする"), QStringLiteral("wordWrapCheck"), m_base.WordWrap);
  grid->addWidget(m_wordWrap, ++row, 0, 1, 3);
  m_rightEdgeBox = new QGroupBox(QStringLiteral("縦線表示位置の桁数(0:非表示)"));
  auto *edge = new QHBoxLayout(m_rightEdgeBox);
  m_rightEdge = spin(QStringLiteral("rightEdgeSpin"), 0, 10000, 1, m_base.WrapByte);
  auto *fit = new QPushButton(QStringLiteral("ｳｨﾝﾄﾞｳｻｲｽﾞに合わせる"));
  fit->setObjectName(QStringLiteral("fitRightEdgeButton"));
  connect(fit, &QPushButton::clicked, this,
          [this] { m_rightEdge->setValue(RightEdgeForWidth(m_editorWidth, QFontInfo(m_font).pixelSize())); });
  edge->addWidget(m_rightEdge);
  edge->addWidget(fit);
  grid->addWidget(m_rightEdgeBox, ++row, 0, 1, 3);
  m_specialChars = check(QStringLiteral("改行マーク等を表示する"), QStringLiteral("specialCharsCheck"), m_base.SpecialCharacters);
  grid->addWidget(m_specialChars, ++row, 0, 1, 3);

  m_imeControl = check(QStringLiteral("IME On/Off を自動制御する"), QStringLiteral("imeControlCheck"), m_base.IMEAutoCtrl);
  m_completion = check(QStringLiteral("TeX命令補完を使用する"), QStringLiteral("completionCheck"), m_base.CompletionProposal);
  m_trigger = check(QStringLiteral("\\をTeX命令補完トリガーに設定"), QStringLiteral("triggerCheck"),
                    m_base.IMEAutoCtrl || m_base.CompletionTrigger);
  // Completion off when the dialog opens: its delay starts at the designed 600.
  m_completionDelay = spin(QStringLiteral("completionDelaySpin"), 0, std::numeric_limits<int>::max(), 10,
                           m_base.CompletionProposal ? m_base.ComletetionInterval : 600);
  m_completionDelayLabel = new QLabel(QStringLiteral("補完開始遅延(ミリ秒)"));
  grid->addWidget(m_imeControl, ++row, 0, 1, 3);
  grid->addWidget(m_completion, ++row, 0, 1, 3);
  grid->addWidget(m_trigger, ++row, 0, 1, 3);
  grid->addWidget(m_completionDelayLabel, ++row, 0);
  grid->addWidget(m_completionDelay, row, 1);
  grid->setRowStretch(++row, 1);

  // Only these four boxes change which controls are shown.
  for (QCheckBox *box : {m_wordWrap, m_specialChars, m_imeControl, m_completion})
    connect(box, &QCheckBox::toggled, this, &EditorSettingsDialog::updateVisibility);
  // Hidden and disabled to match the box's initial unchecked state, since `toggled` fires only on
  // a change.
  m_presetBox->hide();
  m_presetBox->setEnabled(false);
  return page;
}

// One table row per ShortcutKeys() entry, in the same order as Editor.Shortcuts; when Shortcuts is
// shorter, the remaining key cells start empty.
QWidget *EditorSettingsDialog::buildKeyPage() {
  auto *page = new QWidget;
  auto *layout = new QHBoxLayout(page);
  const QList<ShortcutKey> &keys = ShortcutKeys();
  m_keys = new QTableWidget(int(keys.size()), 2);
  m_keys->setObjectName(QStringLiteral("keyTable"));
  m_keys->setHorizontalHeaderLabels({QStringLiteral("コマンド"), QStringLiteral("キー")});
  m_keys->verticalHeader()->hide();
  m_keys->horizontalHeader()->setStretchLastSection(true);
  m_keys->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int row = 0; row < keys.size(); ++row) {
    auto *label = new QTableWidgetItem(QString::fromUtf8(keys[row].rowLabel));
    // The label column lacks ItemIsEditable, so only the key column can be edited.
    label->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_keys->setItem(row, 0, label);
    m_keys->setItem(row, 1, new QTableWidgetItem(row < m_base.Shortcuts.size() ? m_base.Shortcuts[row] : QString()));
  }
  // Typing into a key cell edits it, as well as choosing from the list.
  // Not on a mere move of the current cell: the arrow keys walk the table.
  m_keys->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  // Starts on the first key cell, so a choice clicked before any table click still has a row to go
  // to.
  m_keys->setCurrentCell(0, 1);
  m_keyChoices = new QListWidget;
  m_keyChoices->setObjectName(QStringLiteral("keyChoiceList"));
  m_keyChoices->addItems(ShortcutChoiceTexts());
  // Writes the clicked choice into the current row's key cell, then clears the highlight so no
  // choice appears selected.
  connect(m_keyChoices, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    chooseKey(m_keys->currentRow(), item->text());
    m_keyChoices->clearSelection();
  });
  layout->addWidget(m_keys, 2);
  layout->addWidget(m_keyChoices, 1);
  return page;
}

QWidget *EditorSettingsDialog::buildHighlightPage() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  int row = 0;
  // Puts a colour button, and the preview if one is given, on the current row, then moves to the
  // next row.
  auto add = [&](const QString &caption, ColorTarget target, QLabel *shown) {
    auto *b = new QPushButton(caption);
    connect(b, &QPushButton::clicked, this, [this, target] { pickColor(target); });
    grid->addWidget(b, row, 0);
    if (shown)
      grid->addWidget(shown, row, 1);
    ++row;
  };
  auto *space = new QPushButton(QStringLiteral("ハイライト表示の背景色"));
  // Targets Background, like the basic page's background button, so both buttons change
  // m_background and m_previewBackground together through setBackground.
  connect(space, &QPushButton::clicked, this, [this] { pickColor(Background); });
  grid->addWidget(space, row++, 0);
  m_commandPreview = preview(QStringLiteral("TeX命令"), QStringLiteral("commandPreview"));
  add(QStringLiteral("TeX命令文字色"), CommandColor, m_commandPreview);
  // The toggle handler captures the three boxes by value and rereads all of them, so any single
  // toggle rewrites the whole set that `style` points to, one of this dialog's members.
  auto styleBoxes = [&](const QString &title, const QString &prefix, FontStyleSet *style, QCheckBox **bold,
                        QCheckBox **italic, QCheckBox **underline) {
    auto *box = new QGroupBox(title);
    auto *h = new QHBoxLayout(box);
    *bold = check(QStringLiteral("太字"), prefix + QStringLiteral("BoldCheck"), style->bold);
    *italic = check(QStringLiteral("斜体"), prefix + QStringLiteral("ItalicCheck"), style->italic);
    *underline = check(QStringLiteral("下線"), prefix + QStringLiteral("UnderlineCheck"), style->underline);
    for (QCheckBox *c : {*bold, *italic, *underline}) {
      h->addWidget(c);
      connect(c, &QCheckBox::toggled, this, [this, style, b = *bold, i = *italic, u = *underline] {
        style->bold = b->isChecked();
        style->italic = i->isChecked();
        style->underline = u->isChecked();
        updatePreviews();
      });
    }
    grid->addWidget(box, row++, 0, 1, 2);
  };
  styleBoxes(QStringLiteral("TeX命令フォントスタイル"), QStringLiteral("command"), &m_commandStyle, &m_commandBold,
             &m_commandItalic, &m_commandUnderline);
  m_mathPreview = preview(QStringLiteral("$ $"), QStringLiteral("mathPreview"));
  add(QStringLiteral("数式モード文字色"), MathColor, m_mathPreview);
  m_bracePreview = preview(QStringLiteral("{ }"), QStringLiteral("bracePreview"));
  add(QStringLiteral("ブレイス文字色"), BraceColor, m_bracePreview);
  m_bracketPreview = preview(QStringLiteral("[ ]"), QStringLiteral("bracketPreview"));
  add(QStringLiteral("ブラケット文字色"), BracketColor, m_bracketPreview);
  m_commentPreview = preview(QStringLiteral("%コメント"), QStringLiteral("commentPreview"));
  add(QStringLiteral("コメント文字色"), CommentColor, m_commentPreview);
  styleBoxes(QStringLiteral("コメントフォントスタイル"), QStringLiteral("comment"), &m_commentStyle, &m_commentBold,
             &m_commentItalic, &m_commentUnderline);
  m_spellPreview = preview(QString(), QStringLiteral("spellPreview"));
  add(QStringLiteral("ミススペル"), SpellColor, m_spellPreview);
  grid->setRowStretch(row, 1);
  return page;
}

// Maps the target to its member and offers that colour as the picker's starting colour. A chosen
// colour is stored; Background goes through setBackground so the preview background follows it.
void EditorSettingsDialog::pickColor(ColorTarget target) {
  QColor *color = nullptr;
  switch (target) {
  case TextColor: color = &m_textColor; break;
  case Background: color = &m_background; break;
  case SelectedText: color = &m_selectedText; break;
  case SelectedBackground: color = &m_selectedBackground; break;
  case CommandColor: color = &m_commandColor; break;
  case MathColor: color = &m_mathColor; break;
  case BraceColor: color = &m_braceColor; break;
  case BracketColor: color = &m_bracketColor; break;
  case CommentColor: color = &m_commentColor; break;
  case SpellColor: color = &m_spellColor; break;
  }
  const std::optional<QColor> chosen = m_chooseColor(*color);
  if (!chosen)
    return;
  if (target == Background)
    setBackground(*chosen);
  else
    *color = *chosen;
  updatePreviews();
}

// Keeps the main and highlight backgrounds equal after any pick or preset. With Hilight on they
// already start equal, since both were seeded from SpaceColor.
void EditorSettingsDialog::setBackground(const QColor &color) {
  m_background = color;
  m_previewBackground = color;
}

// Cancelling leaves m_font untouched.
void EditorSettingsDialog::pickFont() {
  if (const std::optional<QFont> chosen = m_chooseFont(m_font)) {
    m_font = *chosen;
    updatePreviews();
  }
}

// Preset 0 is white and any other value is navy; only the text and background colours change,
// while the syntax colours stay as they were.
void EditorSettingsDialog::usePreset(int preset) {
  const ColorPreset colors = PresetColors(preset == 0 ? BackgroundPreset::White : BackgroundPreset::Navy);
  m_textColor = ColorFromTColor(colors.text);
  setBackground(ColorFromTColor(colors.background));
  updatePreviews();
}

// Redraws all eight previews from the members. It is called after each change, because the labels
// do not follow the members by themselves.
void EditorSettingsDialog::updatePreviews() {
  showPair(m_fontPreview, m_font, m_textColor, m_background);
  showPair(m_selectedPreview, m_font, m_selectedText, m_selectedBackground);
  // The control sequences are shown in the editor's font with their own style.
  showPair(m_commandPreview, withStyle(m_font, m_commandStyle), m_commandColor, m_previewBackground);
  showPair(m_commentPreview, withStyle(m_font, m_commentStyle), m_commentColor, m_previewBackground);
  showPair(m_mathPreview, m_font, m_mathColor, m_previewBackground);
  showPair(m_bracePreview, m_font, m_braceColor, m_previewBackground);
  showPair(m_bracketPreview, m_font, m_bracketColor, m_previewBackground);
  showPair(m_spellPreview, m_font, m_spellColor, m_previewBackground);
  // The sample is underlined markup, drawn in the spell colour set just above.
  m_spellPreview->setText(QStringLiteral("<u>misspelt</u>"));
}

// The trigger box is hidden while IME control is on, because reading the settings turns the
// trigger on whenever IMEAutoCtrl is on. The delay and its label show only while completion is on.
void EditorSettingsDialog::updateVisibility() {
  m_rightEdgeBox->setVisible(m_wordWrap->isChecked());
  m_trigger->setVisible(m_completion->isChecked() && !m_imeControl->isChecked());
  m_completionDelay->setVisible(m_completion->isChecked());
  m_completionDelayLabel->setVisible(m_completion->isChecked());
}

// Returns an empty string when the row has no key item.
QString EditorSettingsDialog::keyText(int row) const {
  const QTableWidgetItem *item = m_keys->item(row, 1);
  return item ? item->text() : QString();
}

// Ignores rows out of range, including -1 when the table has no current row.
void EditorSettingsDialog::chooseKey(int row, const QString &choice) {
  if (row < 0 || row >= m_keys->rowCount())
    return;
  m_keys->item(row, 1)->setText(choice);
}

TAppSettings::EditorSection EditorSettingsDialog::editorSection() const {
  TAppSettings::EditorSection e = m_base;
  // Bar is 1 and underline is 0, matching the rule used when CaretStyle is written.
  e.CaretStyle = m_underlineCaret->isChecked() ? 0 : 1;
  e.BackColor = TColorFromColor(m_background);
  e.FontColor = TColorFromColor(m_textColor);
  e.FontName = m_font.family();
  // pointSize() is -1 for a font sized in pixels; in that case the stored size is kept.
  e.FontSize = m_font.pointSize() > 0 ? m_font.pointSize() : e.FontSize;
  e.FontStyle = StylestoStr(styleOf(m_font));
  e.SelectForColor = TColorFromColor(m_selectedText);
  e.SelectBackColor = TColorFromColor(m_selectedBackground);
  e.CommentColor = TColorFromColor(m_commentColor);
  e.CommentStyle = StylestoStr(m_commentStyle);
  e.TeXCommand1Color = TColorFromColor(m_commandColor);
  e.TeXCommand1Style = StylestoStr(m_commandStyle);
  e.MathModeColor = TColorFromColor(m_mathColor);
  e.BraceColor = TColorFromColor(m_braceColor);
  e.BracketColor = TColorFromColor(m_bracketColor);
  // Taken from the preview background, which setBackground ties to every background pick.
  e.SpaceColor = TColorFromColor(m_previewBackground);
  e.SpellChekUnderLineColor = TColorFromColor(m_spellColor);
  e.SpecialCharacters = m_specialChars->isChecked();
  e.WordWrap = m_wordWrap->isChecked();
  e.WrapByte = m_rightEdge->value();
  e.LineNumber = m_lineNumbers->isChecked();
  // A text that names no key removes the binding.
  const int rows = m_keys->rowCount();
  // Sizes the list to the table, so the result holds one text per ShortcutKeys() entry whatever
  // length m_base had.
  e.Shortcuts.resize(rows);
  for (int row = 0; row < rows; ++row)
    e.Shortcuts[row] = ShortcutToSettingsText(ShortcutFromSettingsText(keyText(row)));
  e.TimeOut = m_timeOut->value();
  e.LineMargin = m_lineSpacing->value();
  e.TabSpaceCount = m_tabWidth->value();
  e.UndoMax = m_undoLimit->value();
  e.IMEAutoCtrl = m_imeControl->isChecked();
  e.CompletionProposal = m_completion->isChecked();
  // The box's state is returned even while the box is hidden.
  e.CompletionTrigger = m_trigger->isChecked();
  // Also returned while hidden; if completion was off when the dialog opened, this is the 600 the
  // box started with.
  e.ComletetionInterval = m_completionDelay->value();
  return e;
}
