#pragma once
// The program entry: the application object, the windows, the message loop.
namespace kalvera {

int RunApplication(int argc, char** argv);
// The message boxes of the window toolkit, for the logic's messages.
void InstallQtMessages();

}  // namespace kalvera
