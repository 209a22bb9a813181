#pragma once
// The input method as fcitx5 runs it, over its D-Bus controller.  fcitx5 switches its most
// recent input context, which is this window's while it has the keyboard.  Without fcitx5
// (no session bus, no such service) it reports closed and does nothing, without waiting.

#include "platform/InputMethod.h"

#include <QObject>

class QDBusServiceWatcher;

class Fcitx5InputMethod final : public QObject, public InputMethod {
  Q_OBJECT
public:
  explicit Fcitx5InputMethod(QObject *parent = nullptr);

  bool isAvailable() const { return m_available; }
  bool isOpen() const override;
  void setOpen(bool open) override;

private:
  QDBusServiceWatcher *m_watcher = nullptr;
  bool m_available = false;
};
