#include "editing/TeXInputControl.h"

#include "platform/InputMethod.h"

TeXKeyOutcome TeXInputControl::closeIfOpen() {
  if (m_closedByUs || !m_im.isOpen())
    return {};
  m_closedByUs = true;
  return {.typeItselfAndClose = true};
}

TeXKeyOutcome TeXInputControl::endName() {
  m_pending = false;
  if (!m_inName)
    return {};
  m_inName = false;
  // A name typed inside mathematics ends, but the mathematics goes on with the input method off.
  if (inMath() || !m_closedByUs)
    return {};
  m_closedByUs = false;
  return {.reopenAfterKey = true};
}

TeXKeyOutcome TeXInputControl::endMath() {
  m_pending = false;
  m_inline = false;
  m_displayCloser = 0;
  m_inName = false;
  if (!m_closedByUs)
    return {};
  m_closedByUs = false;
  return {.reopenAfterKey = true};
}

TeXKeyOutcome TeXInputControl::keyDown(TeXKey key) {
  if (!m_enabled)
    return {};
  const bool afterBackslash = m_pending;
  switch (key) {
  case TeXKey::Backslash:
    if (afterBackslash)
      return endName();   // "\\" is a command of its own, not the start of a name
    m_pending = true;
    m_nameLength = 0;
    if (m_inName || inMath())
      return {};
    if (TeXKeyOutcome closing = closeIfOpen(); closing.typeItselfAndClose) {
      m_inName = true;
      return closing;
    }
    return {};
  case TeXKey::Letter:
    m_pending = false;
    if (m_inName)
      ++m_nameLength;
    return {};
  case TeXKey::OpenBracket:
  case TeXKey::OpenParen:
    if (afterBackslash) {
      // \[ and \( open mathematics: the input method stays off until the closer.
      m_pending = false;
      m_inName = false;
      m_inline = false;
      m_displayCloser = key == TeXKey::OpenBracket ? ']' : ')';
      return {};
    }
    if (key == TeXKey::OpenBracket && m_inName && m_nameLength > 0)
      return endName();   // an optional argument follows the name
    return {};
  case TeXKey::CloseBracket:
  case TeXKey::CloseParen:
    if (afterBackslash) {
      if (m_displayCloser == (key == TeXKey::CloseBracket ? ']' : ')'))
        return endMath();
      return endName();
    }
    return {};
  case TeXKey::OpenBrace:
    if (afterBackslash || (m_inName && m_nameLength > 0))
      return endName();   // the name has ended; its argument is text again
    return {};
  case TeXKey::Dollar:
    if (afterBackslash)
      return endName();   // "\$" is a dollar sign, not mathematics
    if (m_inline)
      return endMath();
    if (m_displayCloser)
      return {};
    m_inline = true;
    m_inName = false;
    return closeIfOpen();
  case TeXKey::NameEnd:
    return endName();
  case TeXKey::OtherPrintable:
    if (afterBackslash)
      return endName();   // a control symbol such as "\%" or "\,"
    return {};
  case TeXKey::Other:
    return {};
  }
  return {};
}

bool TeXInputControl::reset() {
  const bool reopen = m_closedByUs;
  m_pending = m_inName = m_inline = m_closedByUs = false;
  m_nameLength = 0;
  m_displayCloser = 0;
  return reopen;
}

QString TeXInputControl::statusText() const {
  QString text;
  if (m_inName)
    text += QStringLiteral("TeX命令 ");
  if (m_displayCloser)
    text += QStringLiteral("\\[数式 ");
  if (m_inline)
    text += QStringLiteral("$数式 ");
  if (m_pending)
    text += QStringLiteral("\\");
  return text;
}
