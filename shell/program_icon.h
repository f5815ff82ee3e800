#pragma once
// The program's icon: a talking computer, 32 x 32 pixels in 16 colours.
#include <QPixmap>

namespace kalvera {

QPixmap ProgramIconPixmap();

}  // namespace kalvera
