#pragma once
// Runs a test inside a folder of its own: the program reads its files from
// the current folder, so the test moves there and back.
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <string_view>

namespace kalvera {

class WorkingFolder {
 public:
  // A new empty folder.
  WorkingFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(scratch_.path()); }
  // An existing folder.
  explicit WorkingFolder(const QString& path) : previous_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~WorkingFolder() { QDir::setCurrent(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  static void Write(const std::string& file_name, std::string_view bytes) {
    std::ofstream(file_name, std::ios::binary) << bytes;
  }

 private:
  QTemporaryDir scratch_;
  QString previous_;
};

}  // namespace kalvera
