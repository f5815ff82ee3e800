// "data.dta": opened for reading at Start when it exists, closed after the run.
// Nothing reads from it; a file that exists but cannot be opened stops Start.
#include "runtime/program_data_file.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "platform/file_places.h"
#include "platform/qt_text.h"

namespace kalvera {

namespace {
std::unique_ptr<QFile> DataFile;
}

void OpenDataFile() {
  // Beside ram.dat.
  const QString name = QFile::decodeName(UserDataFilePath("data.dta").c_str());
  if (!QFileInfo(name).isFile()) return;
  auto file = std::make_unique<QFile>(name);
  if (!file->open(QIODevice::ReadOnly | QIODevice::Text))
    throw std::runtime_error("I/O error: cannot open data.dta: " + FromQt(file->errorString()));
  DataFile = std::move(file);
}

void CloseDataFile() { DataFile.reset(); }

bool DataFileOpen() { return DataFile != nullptr && DataFile->isOpen(); }

}  // namespace kalvera
