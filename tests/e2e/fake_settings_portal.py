"""A desktop settings service for the tests: answers the portal's
org.freedesktop.portal.Settings.Read on the session bus with the values given
as namespace/key=type:value arguments (type d, b or u), until it is ended.
Options before the values: --answer-after=SECONDS answers each question that
much later (the questions asked meanwhile wait side by side, as a busy
service's do); --never-answer takes the questions and says nothing."""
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

answer_after = 0.0
never_answer = False
values = {}
for argument in sys.argv[1:]:
    if argument.startswith("--answer-after="):
        answer_after = float(argument.split("=", 1)[1])
        continue
    if argument == "--never-answer":
        never_answer = True
        continue
    name, typed = argument.split("=", 1)
    kind, text = typed.split(":", 1)
    value = {"d": float, "u": int, "b": lambda t: t == "true"}[kind](text)
    values[tuple(name.rsplit("/", 1))] = GLib.Variant(kind, value)

# The questions never answered, kept so that their callers wait for the time limit.
unanswered = []


def answer(invocation, key):
    if key not in values:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
        return False
    # As older portals answer: the value in one more variant.
    invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", values[key]),)))
    return False


def call(connection, sender, path, interface, method, parameters, invocation):
    key = tuple(parameters.unpack())
    print("asked %s/%s" % key, flush=True)
    if never_answer:
        unanswered.append(invocation)
    elif answer_after > 0:
        GLib.timeout_add(int(answer_after * 1000), answer, invocation, key)
    else:
        answer(invocation, key)


def acquired(connection, name):
    print("ready", flush=True)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
