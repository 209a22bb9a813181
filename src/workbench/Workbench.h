#pragma once
// What a command may touch: the editor it acts on, the document, the settings, the status
// bar, the user's answers and the enabled state of commands.  The main window implements it;
// subsystems take it instead of the window, so none of them depends on another's widgets.

class Document;
class Prompts;
class QWidget;
class StatusPanels;
class TextEditor;
struct TAppSettings;

class Workbench {
public:
  virtual ~Workbench() = default;

  // The pane a command acts on: the clone while the window is split and the clone last had
  // the focus, otherwise the document's editor.
  virtual TextEditor *activeEditor() const = 0;
  // The editor that holds the document; opening, saving and typesetting use it.
  virtual TextEditor *documentEditor() const = 0;

  virtual Document &document() = 0;
  virtual TAppSettings &settings() = 0;
  virtual StatusPanels &statusPanels() = 0;
  virtual Prompts &prompts() = 0;

  // The top-level window: the parent of dialogs and tool windows.
  virtual QWidget *mainWindow() = 0;

  // Commands are named by their action's object name ("FileSave").  A subsystem says when
  // one of its commands can run; the window may still hold it back (say, an editing command
  // while the read-only clone pane is active).
  virtual void setCommandEnabled(const char *id, bool enabled) = 0;
  // The check mark of a checkable command (a mode the command switches).
  virtual void setCommandChecked(const char *id, bool checked) = 0;
  virtual bool isCommandChecked(const char *id) const = 0;
};
