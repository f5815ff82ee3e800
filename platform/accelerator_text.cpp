/*
 * Drops each '&' and keeps the character after it, so "&&" gives "&"; a final lone '&' stays.
 */
#include "platform/accelerator_text.h"

namespace kalvera {

QString WithoutAccelerator(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

}  // namespace kalvera
