#include "platform/desktop_preferences.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QVariant>

namespace kalvera {

namespace {

// The questions are all sent before the first answer is awaited, each with
// this limit, so together they wait at most about this long.
constexpr int kAnswerTimeoutMs = 1000;

// Older portals wrap the value in one more variant.
QVariant Unwrapped(QVariant value) {
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value;
}

QDBusPendingCall AskSetting(const QDBusConnection& bus, const char* name_space, const char* key) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  call << QString::fromLatin1(name_space) << QString::fromLatin1(key);
  return bus.asyncCall(call, kAnswerTimeoutMs);
}

// The answer, nothing when the service does not know the setting, answers
// with an error or not in time.
std::optional<QVariant> Answer(QDBusPendingCall& question) {
  question.waitForFinished();
  const QDBusMessage reply = question.reply();
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return Unwrapped(reply.arguments().constFirst());
}

}  // namespace

DesktopPreferences ReadDesktopPreferencesFromBus() {
  DesktopPreferences preferences;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return preferences;
  // Asked side by side: a slow or silent service costs one wait, not three.
  QDBusPendingCall scaling = AskSetting(bus, "org.gnome.desktop.interface", "text-scaling-factor");
  QDBusPendingCall contrast = AskSetting(bus, "org.gnome.desktop.a11y.interface", "high-contrast");
  QDBusPendingCall scheme = AskSetting(bus, "org.freedesktop.appearance", "color-scheme");
  if (const auto value = Answer(scaling)) {
    bool is_number = false;
    const double factor = value->toDouble(&is_number);
    if (is_number && factor > 0) preferences.text_scaling_factor = factor;
  }
  if (const auto value = Answer(contrast)) preferences.high_contrast = value->toBool();
  if (const auto value = Answer(scheme)) preferences.prefers_dark = value->toUInt() == 1;
  return preferences;
}

}  // namespace kalvera
