#pragma once
// The program entry: the application object, the windows, the message loop.
namespace kalvera {

inline constexpr char kApplicationName[] = "kalvera";
// The desktop entry's file name without ".desktop", also the AppStream id.
inline constexpr char kDesktopFileName[] = "cz.kalvera.kalvera";

int RunApplication(int argc, char** argv);
// The message boxes of the window toolkit, for the logic's messages.
void InstallQtMessages();
// The application's name, desktop entry and icon, for the desktop and for
// assistive technology. Needs the application object.
void NameApplication();

}  // namespace kalvera
