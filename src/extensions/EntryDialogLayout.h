#pragma once
// The shape the user-menu and tool dialogs share: the list of entries on the left, the
// fields of the chosen entry on the right, OK, キャンセル and ヘルプ below.

#include <functional>

class QDialog;
class QLayout;
class QListWidget;

// Lays `dialog` out; the Help button runs `help`, and is disabled without one.
void LayOutEntryDialog(QDialog &dialog, QListWidget *entries, QLayout *fields, const std::function<void()> &help);
