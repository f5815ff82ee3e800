#pragma once
// Captions with an accelerator mark, as the toolkit shows them.
#include <QString>

namespace kalvera {

// "Povolit &hlas" -> "Povolit hlas"; "&&" stays one "&".
QString WithoutAccelerator(const QString& caption);

}  // namespace kalvera
