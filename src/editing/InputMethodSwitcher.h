#pragma once
// Carries out the automatic input-method control in the window: it watches every key
// before the input method sees it (X11 key events; Qt key events where there are none),
// asks TeXInputControl, types a key itself where the input method must not have it,
// switches the input method and shows the state in its status panel.  It never swallows a
// key without typing it.

#include "editing/TeXInputControl.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QVector>

class InputMethod;
class QTimer;
class TextEditor;
class Workbench;

class InputMethodSwitcher : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
public:
  InputMethodSwitcher(Workbench &bench, InputMethod &im, QObject *parent = nullptr);
  ~InputMethodSwitcher() override;

  void setEnabled(bool on);
  bool isEnabled() const { return m_control.isEnabled(); }
  // A new document: every context ends; an input method the control switched off comes back.
  void reset();
  const TeXInputControl &control() const { return m_control; }

  // Decides on one key typed into the document's editor.  `text` is what the key types.
  // Returns true when the key was typed here and must not go on.
  bool keyDown(TeXKey key, const QString &text);

  static TeXKey classifyKey(int qtKey, const QString &text, Qt::KeyboardModifiers modifiers);
  static TeXKey classifyKeysym(quint32 keysym, bool ctrlOrAlt);

Q_SIGNALS:
  // Shift+変換 (Shift+Henkan): reconversion, whether the control is on or not.
  void reconversionRequested();
  // The control typed `text` (a backslash or a dollar) in place of the key.
  void typedForTheUser(const QString &text);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
  TextEditor *target() const;
  bool handleX11Key(void *event);
  quint32 keysymOf(quint8 keycode, bool shifted);
  void reopenNow();
  void showState();

  Workbench &m_bench;
  InputMethod &m_im;
  TeXInputControl m_control;
  bool m_nativeKeys = false;        // X11 key events arrive and are watched there
  bool m_composing = false;         // the input method holds composed text in the editor
  bool m_reopenPending = false;
  QTimer *m_reopenFallback = nullptr;
  // Keysyms of each keycode (X11 core keyboard mapping), read once and again when it changes.
  QVector<quint32> m_keysyms;
  int m_minKeycode = 0;
  int m_keysymsPerKeycode = 0;
};
