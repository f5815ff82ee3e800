#pragma once
// The main window's logic: its creation steps and its menu commands, apart
// from the widgets that show them.
#include <functional>
#include <string>

namespace kalvera {

// The window caption: the executable's file name cut before its first ".",
// " - " and LocalText(1). The path is in the file system's encoding (UTF-8);
// the caption is Windows-1250.
std::string MainWindowCaption(const std::string& executable_path);

// The main window's creation after its widgets exist. caption_window sets the
// caption and the menu texts once the language is known. A step that fails is
// reported and the remaining steps are skipped.
void MainWindowFormCreate(const std::function<void()>& caption_window);

void StartsubmenuClick();
// Runs a program from source, read from the file at path (in the file
// system's encoding), as Start runs the game. A file that is not a program is
// refused, its first bad line named, printed and spoken.
void RunProgramFile(const std::string& path);
// The Program menu's command line (Ctrl+N), entered as Start runs the game.
// Ctrl+S typed there ends it, and then Start runs the built-in game.
void CommandLineClick();
void exitsubmenuClick();
// Closing the main window: false when "ram.dat" could not be saved (the window stays).
bool FormClose();

}  // namespace kalvera
