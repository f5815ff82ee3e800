#pragma once
// The program's windows, created at start in this order and kept to the end,
// and the menu commands that open the dialogs.
#include "review/review_dialog.h"
#include "sound/sound_dialog.h"
#include "speech/voice_dialog.h"

namespace kalvera {

class TForm1;
class TForm3;
class TAboutbox;

extern TForm1* Form1;
extern TForm3* Form3;
extern TAboutbox* Aboutbox;

// Creates the windows in their order; the main window first.
void CreateForms();
// Deletes them in the reverse order.
void DestroyForms();

void environmentsubmenuClick();
void aboutsubmenuClick();

}  // namespace kalvera
