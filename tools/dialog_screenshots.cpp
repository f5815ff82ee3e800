// Pictures of the language dialog, the sound dialog and the about box, in
// Czech, for the documentation. Run it on an X display with a window manager
// (scripts/dialog-screenshots.sh starts both); it writes
// language-dialog.png, sound-dialog.png and about-box.png into the folder
// given as its argument.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QSlider>
#include <cstdio>

#include "shell/radio_group.h"
#include "base/resource_localizer.h"
#include "shell/language_dialog.h"
#include "shell/about_box.h"
#include "sound/sound_dialog.h"

namespace {

// Lets the window manager frame the window (its title bar makes the frame
// larger than the window), then draw it.
void Settle(const QWidget& window) {
  constexpr int kFrameWaitMs = 3000;
  constexpr int kDrawWaitMs = 500;
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < kFrameWaitMs && window.frameGeometry() == window.geometry())
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  timer.restart();
  while (timer.elapsed() < kDrawWaitMs) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool Shoot(QDialog& dialog, const QDir& folder, const char* file_name) {
  dialog.show();
  dialog.activateWindow();
  Settle(dialog);
  const QRect frame = dialog.frameGeometry();
  const QPixmap picture = dialog.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  dialog.hide();
  const QString path = folder.filePath(QString::fromLatin1(file_name));
  if (picture.isNull() || !picture.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("%s %dx%d\n", path.toLocal8Bit().constData(), picture.width(), picture.height());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  kalvera::LanguageBase = kalvera::kCzechLanguage;

  kalvera::TForm3 language;
  language.languagergroup->SetItemIndex(0);
  kalvera::TForm5 sounds;
  sounds.voicecheckbox->setChecked(true);
  sounds.kalverasoundschk->setChecked(true);
  sounds.sndvoltrackbar->setValue(75);
  kalvera::TAboutbox about;

  const bool shot = Shoot(language, folder, "language-dialog.png") && Shoot(sounds, folder, "sound-dialog.png") &&
                    Shoot(about, folder, "about-box.png");
  return shot ? 0 : 1;
}
