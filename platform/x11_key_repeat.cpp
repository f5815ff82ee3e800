/*
 * Turns on the X keyboard extension's detectable auto-repeat for Qt's X11 display, and does
 * nothing when there is no GUI application or X connection.
 */
#include "platform/x11_key_repeat.h"

#include <QGuiApplication>
// clang-format off
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
// clang-format on

namespace kalvera {

void UseDetectableKeyRepeat() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->display() == nullptr) return;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
  XFlush(x11->display());
}

}  // namespace kalvera
