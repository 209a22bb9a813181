#pragma once
// The automatic input-method control: while a control-sequence name or mathematics is
// typed, the input method is switched off, and back on when that context ends.  It sees
// each key before the input method does and decides; the caller carries the decisions out.

#include <QString>

class InputMethod;

// The keys the control tells apart.
enum class TeXKey {
  Backslash,
  Dollar,
  OpenBracket,    // [
  CloseBracket,   // ]
  OpenParen,      // (
  CloseParen,     // )
  OpenBrace,      // {
  NameEnd,        // Enter, Esc, Space, the arrows
  Letter,         // a-z, A-Z: part of a control-sequence name
  OtherPrintable, // digits and other punctuation
  Other,          // modifiers, function keys, keys with Ctrl or Alt
};

// What the caller does with the key.
struct TeXKeyOutcome {
  // The input method is on and must not see the key: the caller types the key's character
  // into the editor itself and then switches the input method off.
  bool typeItselfAndClose = false;
  // The context ended: switch the input method on once the key has reached the editor
  // (not before, or the input method would take the key itself).
  bool reopenAfterKey = false;
};

class TeXInputControl {
public:
  explicit TeXInputControl(InputMethod &im) : m_im(im) {}

  void setEnabled(bool on) { m_enabled = on; }
  bool isEnabled() const { return m_enabled; }

  // A key pressed in the document's editor while nothing is being composed.
  TeXKeyOutcome keyDown(TeXKey key);
  // A new document: every context ends.  Returns whether the input method should be
  // switched on again because the control had switched it off.
  bool reset();

  // The text of the input-state status panel: "TeX命令 ", "\[数式 ", "$数式 ", "\".
  QString statusText() const;

  bool inCommandName() const { return m_inName; }
  bool inInlineMath() const { return m_inline; }
  bool inDisplayMath() const { return m_displayCloser != 0; }
  bool backslashPending() const { return m_pending; }
  bool closedInputMethod() const { return m_closedByUs; }

private:
  bool inMath() const { return m_inline || m_displayCloser != 0; }
  TeXKeyOutcome endName();
  TeXKeyOutcome endMath();
  TeXKeyOutcome closeIfOpen();

  InputMethod &m_im;
  bool m_enabled = true;
  bool m_pending = false;     // the last significant key was an unescaped backslash
  bool m_inName = false;      // a name is being typed after the control switched the input method off
  int m_nameLength = 0;       // letters of that name so far
  bool m_inline = false;      // inside $ … $
  char m_displayCloser = 0;   // ']' inside \[ … \], ')' inside \( … \)
  bool m_closedByUs = false;  // the control switched the input method off for the current context
};
