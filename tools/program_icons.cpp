// Writes the program's icon as PNG files in the icon theme's sizes, for the
// desktop installation: <folder>/<size>x<size>/apps/<name>.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "shell/program_icon.h"

namespace {

constexpr int kSizesPx[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kDrawnSizePx = 32;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: program_icons <folder> <icon name>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  QGuiApplication app(argc, argv);
  const QImage icon = kalvera::ProgramIconPixmap().toImage();
  for (const int size : kSizesPx) {
    // Whole multiples keep the pixels sharp; other sizes are smoothed.
    const Qt::TransformationMode mode = size % kDrawnSizePx == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!QDir().mkpath(dir) || !icon.scaled(size, size, Qt::IgnoreAspectRatio, mode).save(file, "PNG")) {
      std::fprintf(stderr, "program_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
