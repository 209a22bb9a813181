#pragma once
// The editor settings dialog: font and colours, highlighting colours and styles, editor
// options, input-method and completion options, and the keys of the rebindable commands.
// It holds no values of its own: it opens on the window's current Editor section and gives
// back the edited section on OK.

#include "config/AppSettings.h"

#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

class EditorSettingsDialog : public QDialog {
  Q_OBJECT
public:
  // `editorWidth`: the editor's width in pixels, for fitting the right edge to it.
  EditorSettingsDialog(const TAppSettings::EditorSection &current, int editorWidth, QWidget *parent = nullptr);

  void setHelpHook(std::function<void()> help) { m_help = std::move(help); }
  // The platform's colour and font choosers unless replaced; nothing when cancelled.
  void setColorChooser(std::function<std::optional<QColor>(const QColor &)> choose) { m_chooseColor = std::move(choose); }
  void setFontChooser(std::function<std::optional<QFont>(const QFont &)> choose) { m_chooseFont = std::move(choose); }

  // The section as the dialog's controls give it (what OK applies and saves).
  TAppSettings::EditorSection editorSection() const;

  // The shortcut text of a row of the key table, and choosing an entry of the key list for
  // the current row (the list's last, empty entry removes the key).
  QString keyText(int row) const;
  void chooseKey(int row, const QString &choice);

private:
  enum ColorTarget { TextColor, Background, SelectedText, SelectedBackground, CommandColor, MathColor, BraceColor,
                     BracketColor, CommentColor, SpellColor };
  QWidget *buildBasicPage();
  QWidget *buildKeyPage();
  QWidget *buildHighlightPage();
  void pickColor(ColorTarget target);
  void pickFont();
  void setBackground(const QColor &color);
  void usePreset(int preset);
  void updatePreviews();
  void updateVisibility();

  TAppSettings::EditorSection m_base;
  int m_editorWidth;
  std::function<void()> m_help;
  std::function<std::optional<QColor>(const QColor &)> m_chooseColor;
  std::function<std::optional<QFont>(const QFont &)> m_chooseFont;

  // The previews' values.
  QFont m_font;
  QColor m_textColor, m_background, m_selectedText, m_selectedBackground;
  QColor m_previewBackground;  // the highlighter previews' background: the blanks' colour
  QColor m_commandColor, m_mathColor, m_braceColor, m_bracketColor, m_commentColor, m_spellColor;
  FontStyleSet m_commandStyle, m_commentStyle;

  QListWidget *m_pages;
  QStackedWidget *m_stack;
  QLabel *m_fontPreview, *m_selectedPreview, *m_commandPreview, *m_mathPreview, *m_bracePreview, *m_bracketPreview,
      *m_commentPreview, *m_spellPreview;
  QCheckBox *m_defaultColors;
  QGroupBox *m_presetBox;
  QRadioButton *m_whitePreset, *m_navyPreset;
  QRadioButton *m_barCaret, *m_underlineCaret;
  QCheckBox *m_lineNumbers, *m_wordWrap, *m_specialChars, *m_imeControl, *m_completion, *m_trigger;
  QSpinBox *m_lineSpacing, *m_tabWidth, *m_undoLimit, *m_timeOut, *m_rightEdge, *m_completionDelay;
  QGroupBox *m_rightEdgeBox;
  QLabel *m_completionDelayLabel;
  QCheckBox *m_commandBold, *m_commandItalic, *m_commandUnderline, *m_commentBold, *m_commentItalic, *m_commentUnderline;
  QTableWidget *m_keys;
  QListWidget *m_keyChoices;
};
