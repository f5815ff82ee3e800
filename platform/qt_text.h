#pragma once
// Windows-1250 text to and from Qt's strings, for the widgets.
#include <QString>
#include <string>

#include "platform/cp1250.h"

namespace kalvera {

inline QString ToQt(const std::string& cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }
inline std::string FromQt(const QString& text) { return Utf8ToCp1250(text.toStdString()); }

}  // namespace kalvera
