// "ram.dat": the machine's memory image, loaded at start, saved at every normal end.
#include "runtime/ram_image.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "platform/file_places.h"
#include "platform/qt_text.h"
#include "runtime/primitives.h"

namespace kalvera {

namespace {
// In the working folder; an installed program's in the user's data folder.
QString RamFile() { return QFile::decodeName(UserDataFilePath("ram.dat").c_str()); }

[[noreturn]] void IoError(const std::string& what, const QFileDevice& file) {
  throw std::runtime_error("I/O error: " + what + " ram.dat: " + FromQt(file.errorString()));
}
}  // namespace

void LoadRamImage() {
  Machine().ram_image_loaded = false;
  if (!QFileInfo(RamFile()).isFile()) {
    Machine().ram_image_loaded = true;  // the first run: the zeroed image is the user's from now on
    return;
  }
  QFile file(RamFile());
  if (!file.open(QIODevice::ReadOnly)) IoError("cannot open", file);
  // A longer file fills the image with its first 65,536 bytes.
  const qint64 count = std::min<qint64>(file.size(), static_cast<qint64>(kRamSize));
  if (count == 0) throw std::runtime_error("I/O error: read beyond end of file ram.dat");
  const qint64 read = file.read(reinterpret_cast<char*>(MachineRam.data()), count);
  if (read != count) IoError("cannot read", file);
  Machine().ram_image_loaded = true;
}

// The image goes to a temporary file beside the old one, which is renamed
// over it only when everything was written: a full disk or a crash leaves the
// old file whole. In a folder that takes no new files but whose ram.dat may be
// written, the image is written into ram.dat itself: refusing would leave no
// way to end the program.
void SaveRamImage() {
  if (!Machine().ram_image_loaded) return;
  const QString path = RamFile();
  // The user's data folder is made at the first save.
  MakeFolderFor(QFile::encodeName(path).toStdString());
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) IoError("cannot create", file);
  const auto size = static_cast<qint64>(kRamSize);
  // Leaving without commit() removes the temporary file.
  if (file.write(reinterpret_cast<const char*>(MachineRam.data()), size) != size) IoError("cannot write", file);
  if (!file.commit()) IoError("cannot write", file);
}

bool RamImageLoaded() { return Machine().ram_image_loaded; }

void ForgetRamImage() { Machine().ram_image_loaded = false; }

}  // namespace kalvera
