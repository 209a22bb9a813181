/*
 * Switches Qt to xcb when a Wayland session also offers X11 and no platform was chosen.
 */
#include "platform/DisplayPlatform.h"

#include <QtGlobal>

QByteArray PlatformToUse(const QByteArray &chosen, const QByteArray &waylandDisplay, const QByteArray &x11Display) {
  // Without DISPLAY, xcb would have no server to reach.
  if (!chosen.isEmpty() || waylandDisplay.isEmpty() || x11Display.isEmpty())
    return {};
  return "xcb";
}

void PreferX11Platform() {
  const QByteArray platform =
      PlatformToUse(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
  if (!platform.isEmpty())
    qputenv("QT_QPA_PLATFORM", platform);
}
