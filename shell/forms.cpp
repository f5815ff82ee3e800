#include "shell/forms.h"

#include "shell/about_box.h"
#include "shell/language_dialog.h"
#include "shell/main_window.h"
#include "speech/system_voice_session.h"

namespace kalvera {

TForm1* Form1 = nullptr;
TForm3* Form3 = nullptr;
TAboutbox* Aboutbox = nullptr;

void CreateForms() {
  Form1 = new TForm1();
  Form3 = new TForm3(Form1);
  Form4 = new TForm4(Form1);
  Form5 = new TForm5(Form1);
  Form6 = new TForm6(Form1);
  InstallReviewDialog();
  Aboutbox = new TAboutbox(Form1);
  // The voice dialog has checked that the speech service is there; unless the
  // system voice speaks, the program holds no connection to it while it waits.
  RestSystemVoiceWhileUnused();
}

void DestroyForms() {
  RemoveReviewDialog();
  delete Form1;  // owns the dialogs
  Form1 = nullptr;
  Form3 = nullptr;
  Form4 = nullptr;
  Form5 = nullptr;
  Form6 = nullptr;
  Aboutbox = nullptr;
}

}  // namespace kalvera
