#pragma once
// Placing and arranging windows, and finding the other instances' windows, need X11: under
// Wayland a program may neither place its window nor raise another.  A Wayland session runs
// the program through XWayland unless the user chose a Qt platform.

#include <QByteArray>

// The QT_QPA_PLATFORM to set given the inherited QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY
// (empty when unset); empty when nothing is to be set.
QByteArray PlatformToUse(const QByteArray &chosen, const QByteArray &waylandDisplay, const QByteArray &x11Display);

// Sets it in this process, before the application object exists.
void PreferX11Platform();
