#pragma once
// The program's windows, created at start in this order and kept to the end,
// and the menu commands that open the dialogs.
namespace kalvera {

class TForm1;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TAboutbox;

extern TForm1* Form1;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TAboutbox* Aboutbox;

// Creates the windows in their order; the main window first.
void CreateForms();
// Deletes them in the reverse order.
void DestroyForms();

void environmentsubmenuClick();
void aboutsubmenuClick();
void VoicesubmenuClick();
void soundssubmenuClick();
// Opens the screen review (Up or Down in the main window).
void OpenScreenReview();

}  // namespace kalvera
