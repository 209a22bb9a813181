#pragma once
// The input method of the editor window, as the commands that show dialogs see it: they
// close an open input method while the dialog is up and reopen it afterwards.

class InputMethod {
public:
  virtual ~InputMethod() = default;
  virtual bool isOpen() const = 0;
  virtual void setOpen(bool open) = 0;
};

// Used until an input-method backend is attached: it reports closed and changes nothing.
class InertInputMethod final : public InputMethod {
public:
  bool isOpen() const override { return false; }
  void setOpen(bool) override {}
};

// Closes an open input method for the lifetime of a dialog (when the automatic control is on)
// and opens it again afterwards; one it did not close it leaves alone.
class InputMethodPause {
public:
  explicit InputMethodPause(InputMethod &im, bool enabled = true) : m_im(im), m_wasOpen(enabled && im.isOpen()) {
    if (m_wasOpen)
      m_im.setOpen(false);
  }
  ~InputMethodPause() {
    if (m_wasOpen)
      m_im.setOpen(true);
  }
  InputMethodPause(const InputMethodPause &) = delete;
  InputMethodPause &operator=(const InputMethodPause &) = delete;

private:
  InputMethod &m_im;
  bool m_wasOpen;
};
