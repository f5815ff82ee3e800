#include "shell/forms.h"

#include "review/review_dialog.h"
#include "shell/main_window.h"
#include "shell/language_dialog.h"
#include "shell/about_box.h"
#include "sound/sound_dialog.h"
#include "speech/voice_dialog.h"

namespace kalvera {

TForm1* Form1 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TAboutbox* Aboutbox = nullptr;

void CreateForms() {
  Form1 = new TForm1();
  Form3 = new TForm3(Form1);
  Form4 = new TForm4(Form1);
  Form5 = new TForm5(Form1);
  Form6 = new TForm6(Form1);
  Aboutbox = new TAboutbox(Form1);
}

void DestroyForms() {
  delete Form1;  // owns the dialogs
  Form1 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  Form5 = nullptr;
  Form6 = nullptr;
  Aboutbox = nullptr;
}

}  // namespace kalvera
