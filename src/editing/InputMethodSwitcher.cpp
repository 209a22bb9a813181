/*
 * Watches the keys typed into the document's editor, sorts each into a TeXKey and hands it to the
 * TeXInputControl member, then carries out the outcome: it types the key itself and closes the
 * input method, or it arranges for the input method to reopen once the key has passed. On X11 the
 * sorting runs in the native filter over raw key presses, with keysyms read from a cached core
 * keyboard mapping; elsewhere it runs in the Qt event filter over key events. The Qt filter also
 * tracks whether composed text is pending, and keys are left alone while it is. It also queues the
 * reopening, with a single-shot timer as a fallback. Each decision ends by writing the control's
 * status text to its status panel.
 */
#include "editing/InputMethodSwitcher.h"

#include "editor/TextEditor.h"
#include "platform/InputMethod.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace {
// X11 keysyms the control knows.
enum : quint32 {
  XK_space = 0x20, XK_dollar = 0x24, XK_parenleft = 0x28, XK_parenright = 0x29, XK_bracketleft = 0x5b,
  XK_backslash = 0x5c, XK_bracketright = 0x5d, XK_braceleft = 0x7b, XK_asciitilde = 0x7e,
  XK_Henkan = 0xff23, XK_Return = 0xff0d, XK_Escape = 0xff1b, XK_Left = 0xff51, XK_Down = 0xff54,
  XK_KP_Enter = 0xff8d,
};
// X11 modifier bits of a key press's state field; Control and Mod1 together make the ctrlOrAlt
// flag of classifyKeysym.
constexpr quint16 kShiftMask = 1, kControlMask = 4, kMod1Mask = 8;
// The key that ended a context has normally reached the editor within milliseconds.
constexpr int kReopenFallbackMs = 300;
} // namespace

InputMethodSwitcher::InputMethodSwitcher(Workbench &bench, InputMethod &im, QObject *parent)
    : QObject(parent), m_bench(bench), m_im(im), m_control(im) {
  // Native key events are watched only on the xcb platform with its X11 interface available;
  // otherwise eventFilter classifies Qt key events instead.
  m_nativeKeys = QGuiApplication::platformName() == QLatin1String("xcb") &&
                 qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (m_nativeKeys)
    qApp->installNativeEventFilter(this);
  // Installed in both cases, because it also tracks composition and queues the pending reopening.
  qApp->installEventFilter(this);
  // Reopens the input method when no later key press reaches eventFilter to queue reopenNow.
  m_reopenFallback = new QTimer(this);
  m_reopenFallback->setSingleShot(true);
  m_reopenFallback->setInterval(kReopenFallbackMs);
  connect(m_reopenFallback, &QTimer::timeout, this, &InputMethodSwitcher::reopenNow);
}

InputMethodSwitcher::~InputMethodSwitcher() {
  if (m_nativeKeys)
    qApp->removeNativeEventFilter(this);
}

void InputMethodSwitcher::setEnabled(bool on) {
  // When the control's reset returns true, the input method is opened again, so switching the
  // control off never leaves it closed.
  if (!on && m_control.reset())
    m_im.setOpen(true);
  m_control.setEnabled(on);
  showState();
}

void InputMethodSwitcher::reset() {
  // Clearing the flag first makes any queued reopenNow or running fallback timer do nothing.
  m_reopenPending = false;
  if (m_control.reset())
    m_im.setOpen(true);
  showState();
}

TextEditor *InputMethodSwitcher::target() const {
  // Only typing into the document's own editor: dialogs, the view-only clone and other
  // windows are left alone.
  TextEditor *ed = m_bench.documentEditor();
  // Focus must be on the document editor itself, with no modal dialog or popup active.
  if (!ed || QApplication::focusWidget() != ed || QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return nullptr;
  return ed;
}

bool InputMethodSwitcher::keyDown(TeXKey key, const QString &text) {
  TextEditor *ed = target();
  // While composed text is pending, keys belong to the input method and the control is not asked.
  if (!ed || m_composing || !m_control.isEnabled())
    return false;
  const TeXKeyOutcome out = m_control.keyDown(key);
  bool typed = false;
  if (out.typeItselfAndClose) {
    // The input method never sees this key, so nothing composed has to be taken back.
    if (!ed->isReadOnly() && !ed->isViewOnly()) {
      ed->replaceSelection(text);
      typed = true;
      Q_EMIT typedForTheUser(text);
    }
    // The input method is closed even when a read-only or view-only editor got no text; the key
    // then goes on, because false is returned.
    m_im.setOpen(false);
  }
  // Reopening waits for the key to pass; eventFilter queues reopenNow on the key's event, and the
  // timer covers the case where none arrives within 300 ms.
  if (out.reopenAfterKey) {
    m_reopenPending = true;
    m_reopenFallback->start();
  }
  showState();
  return typed;
}

void InputMethodSwitcher::reopenNow() {
  // The queued call and the timer can both fire; the first one clears the flag, so the second
  // returns here.
  if (!m_reopenPending)
    return;
  m_reopenPending = false;
  m_reopenFallback->stop();
  m_im.setOpen(true);
}

void InputMethodSwitcher::showState() {
  m_bench.statusPanels().setPanelText(StatusPanels::HookState, m_control.statusText());
}

TeXKey InputMethodSwitcher::classifyKey(int qtKey, const QString &text, Qt::KeyboardModifiers modifiers) {
  // Keys held with Control, Alt or Meta are shortcuts, never TeX text.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return TeXKey::Other;
  switch (qtKey) {
  case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Space:
  case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    return TeXKey::NameEnd;
  default:
    break;
  }
  // A single UTF-16 unit is classified as a keysym, since Latin-1 keysyms equal their character
  // codes; '\\' gives Backslash.
  if (text.size() != 1)
    return TeXKey::Other;
  return classifyKeysym(text.at(0).unicode(), false);
}

TeXKey InputMethodSwitcher::classifyKeysym(quint32 keysym, bool ctrlOrAlt) {
  if (ctrlOrAlt)
    return TeXKey::Other;
  switch (keysym) {
  case XK_backslash: return TeXKey::Backslash;
  case XK_dollar: return TeXKey::Dollar;
  case XK_bracketleft: return TeXKey::OpenBracket;
  case XK_bracketright: return TeXKey::CloseBracket;
  case XK_parenleft: return TeXKey::OpenParen;
  case XK_parenright: return TeXKey::CloseParen;
  case XK_braceleft: return TeXKey::OpenBrace;
  case XK_space: case XK_Return: case XK_KP_Enter: case XK_Escape:
    return TeXKey::NameEnd;
  default:
    break;
  }
  // Left, Up, Right and Down are consecutive keysyms.
  if (keysym >= XK_Left && keysym <= XK_Down)
    return TeXKey::NameEnd;
  if ((keysym >= 'a' && keysym <= 'z') || (keysym >= 'A' && keysym <= 'Z'))
    return TeXKey::Letter;
  // Remaining printable ASCII up to the tilde, such as '1' or '+', is OtherPrintable.
  if (keysym > XK_space && keysym <= XK_asciitilde)
    return TeXKey::OtherPrintable;
  return TeXKey::Other;
}

bool InputMethodSwitcher::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::InputMethod:
    // Only the document editor counts; a non-empty preedit means composing, and a commit with an
    // empty preedit ends it.
    if (watched == m_bench.documentEditor())
      m_composing = !static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty();
    break;
  case QEvent::KeyPress: {
    if (watched != m_bench.documentEditor())
      break;
    // The key has been through the input method: switching it on now cannot take the key.
    if (m_reopenPending)
      QMetaObject::invokeMethod(this, &InputMethodSwitcher::reopenNow, Qt::QueuedConnection);
    // With native keys the decision was already made in nativeEventFilter.
    if (m_nativeKeys)
      break;
    auto *key = static_cast<QKeyEvent *>(event);
    // Shift+Henkan asks for reconversion and is never passed to the control.
    if (key->key() == Qt::Key_Henkan && (key->modifiers() & Qt::ShiftModifier)) {
      Q_EMIT reconversionRequested();
      break;
    }
    // True means the switcher typed the key, so the event is consumed.
    if (keyDown(classifyKey(key->key(), key->text(), key->modifiers()), key->text()))
      return true;
    // This key goes on to the editor from here; switching the input method on after it.
    if (m_reopenPending)
      QMetaObject::invokeMethod(this, &InputMethodSwitcher::reopenNow, Qt::QueuedConnection);
    break;
  }
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

quint32 InputMethodSwitcher::keysymOf(quint8 keycode, bool shifted) {
  // Read lazily on first use and again after MAPPING_NOTIFY clears it; any failure returns 0,
  // which classifies as Other.
  if (m_keysyms.isEmpty()) {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
      return 0;
    const xcb_setup_t *setup = xcb_get_setup(c);
    m_minKeycode = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *reply =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, quint8(count)), nullptr);
    if (!reply)
      return 0;
    m_keysymsPerKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
    m_keysyms = QVector<quint32>(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
    free(reply);
  }
  // Each keycode owns keysymsPerKeycode consecutive entries, unshifted first and shifted second;
  // keycode 10 with minimum 8 and 7 per keycode starts at entry 14.
  const int index = (keycode - m_minKeycode) * m_keysymsPerKeycode;
  if (keycode < m_minKeycode || m_keysymsPerKeycode == 0 || index + 1 >= m_keysyms.size())
    return 0;
  const quint32 plain = m_keysyms.at(index);
  const quint32 shift = m_keysymsPerKeycode > 1 ? m_keysyms.at(index + 1) : 0;
  if (!shifted)
    return plain;
  if (shift)
    return shift;
  // A key with one symbol: the shifted letter is its capital.
  return plain >= 'a' && plain <= 'z' ? plain - 32 : plain;
}

bool InputMethodSwitcher::handleX11Key(void *message) {
  const auto *key = static_cast<const xcb_key_press_event_t *>(message);
  const bool shifted = key->state & kShiftMask;
  const quint32 keysym = keysymOf(key->detail, shifted);
  if (keysym == XK_Henkan && shifted) {
    // Reconversion only applies while the document editor has focus; false lets the key go on to
    // Qt either way.
    if (target())
      Q_EMIT reconversionRequested();
    return false;
  }
  const TeXKey texKey = classifyKeysym(keysym, key->state & (kControlMask | kMod1Mask));
  if (texKey == TeXKey::Other)
    return false;
  // The keysym as one character is the text the control may type.
  return keyDown(texKey, QString(QChar(char16_t(keysym))));
}

bool InputMethodSwitcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
  if (eventType != "xcb_generic_event_t")
    return false;
  const auto *event = static_cast<const xcb_generic_event_t *>(message);
  // The top bit marks events sent by another client; masking it treats those the same.
  switch (event->response_type & 0x7f) {
  case XCB_KEY_PRESS:
    return handleX11Key(message);
  case XCB_MAPPING_NOTIFY:
    // The keyboard mapping changed, so keysymOf reads it afresh.
    m_keysyms.clear();
    return false;
  default:
    return false;
  }
}
