#pragma once
// The main window as the insertion commands' widget tests use it: its own settings file,
// scripted prompts, and an input method the test can watch while the questions are up.

#include "ScriptedPrompts.h"
#include "app/MainWindow.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class FakeInputMethod : public InputMethod {
public:
  bool isOpen() const override { return *open; }
  void setOpen(bool on) override { *open = on; }
  std::shared_ptr<bool> open = std::make_shared<bool>(false);
};

using Answers = QList<std::optional<QString>>;   // nullopt cancels the dialog

class InsertionWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    auto im = std::make_unique<FakeInputMethod>();
    imOpen = im->open;
    window = std::make_unique<MainWindow>(nullptr, std::move(im));
    auto answers = std::make_unique<ScriptedPrompts>();
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->settings().Editor.IMEAutoCtrl = true;
    window->resize(900, 700);
    window->show();
  }
  void TearDown() override {
    editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  TextEditor *editor() { return window->documentEditor(); }

  // The document with "@" at the caret.
  QString marked() const {
    QString text = window->documentEditor()->documentText();
    return text.insert(window->documentEditor()->caretIndex(), u'@');
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  std::shared_ptr<bool> imOpen;
  bool imOpenWhileAsked = false;
};
