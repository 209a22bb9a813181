#pragma once
// A command a subsystem offers, named by the object name of the action that runs it.  The
// window binds the menu table's actions to the commands the subsystems hand it.

#include <QList>
#include <functional>

struct Command {
  const char *id;
  std::function<void()> run;
  // Set instead of `run` for a command that serves a whole submenu (`id` names the submenu):
  // each item of it runs this with the item's Tag.
  std::function<void(int tag)> runWithTag = {};
};

using CommandList = QList<Command>;
