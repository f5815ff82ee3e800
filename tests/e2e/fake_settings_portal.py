"""A desktop settings service for the tests: answers the portal's
org.freedesktop.portal.Settings.Read on the session bus with the values given
as namespace/key=type:value arguments (type d, b or u), until it is ended."""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
  </interface>
</node>
"""

values = {}
for argument in sys.argv[1:]:
    name, typed = argument.split("=", 1)
    kind, text = typed.split(":", 1)
    value = {"d": float, "u": int, "b": lambda t: t == "true"}[kind](text)
    values[tuple(name.rsplit("/", 1))] = GLib.Variant(kind, value)


def call(connection, sender, path, interface, method, parameters, invocation):
    key = tuple(parameters.unpack())
    if key not in values:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
        return
    # As older portals answer: the value in one more variant.
    invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", values[key]),)))


def acquired(connection, name):
    print("ready", flush=True)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
