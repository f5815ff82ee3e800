#include "platform/desktop_preferences.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace kalvera {

namespace {

constexpr int kAnswerTimeoutMs = 1000;

// Older portals wrap the value in one more variant.
QVariant Unwrapped(QVariant value) {
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  return value;
}

// One setting, nothing when the service does not know it. no_service is set
// when nobody answers, so the other questions are not asked.
std::optional<QVariant> ReadSetting(const QDBusConnection& bus, const char* name_space, const char* key,
                                    bool& no_service) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  call << QString::fromLatin1(name_space) << QString::fromLatin1(key);
  const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    const QString error = reply.errorName();
    no_service = error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
                 error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
                 error == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
                 error == QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
                 error == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface");
  }
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return Unwrapped(reply.arguments().constFirst());
}

}  // namespace

DesktopPreferences ReadDesktopPreferencesFromBus() {
  DesktopPreferences preferences;
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return preferences;
  bool no_service = false;
  if (const auto scaling = ReadSetting(bus, "org.gnome.desktop.interface", "text-scaling-factor", no_service)) {
    bool is_number = false;
    const double factor = scaling->toDouble(&is_number);
    if (is_number && factor > 0) preferences.text_scaling_factor = factor;
  }
  if (no_service) return preferences;
  if (const auto contrast = ReadSetting(bus, "org.gnome.desktop.a11y.interface", "high-contrast", no_service))
    preferences.high_contrast = contrast->toBool();
  if (no_service) return preferences;
  if (const auto scheme = ReadSetting(bus, "org.freedesktop.appearance", "color-scheme", no_service))
    preferences.prefers_dark = scheme->toUInt() == 1;
  return preferences;
}

}  // namespace kalvera
