"""Orca's script for Kalvera, a program that speaks for itself.

The main window with its text screen, the screen review and the voice dialog
say everything themselves: what the program prints, the lines of the review,
the names of the keys. There Orca's own speech (key echo, focus, caret and text
changes, window titles) would talk over the program or cut it short, so this
script keeps Orca's speech out of those windows, but for the main window's
title when it gets the keyboard from another application. Everywhere else (the menus,
the sound and language dialogs, the about box, the message boxes) Orca speaks
as usual. Braille is never touched: Orca updates the display as always.

The program marks those windows with a hidden child whose accessible name does
not depend on the interface language (the same mark as in the program's
platform/widgets/self_voicing.h). Orca 43 loads this file because the
application is named "kalvera": from $XDG_DATA_HOME/orca/orca-scripts/, where
the per-user install puts it, else as its own module orca.scripts.apps.kalvera,
where the Debian package puts it.

Nothing here may silence Orca by accident: a hook that this Orca does not
have is left alone, and whatever fails while a place is examined counts as a
place where Orca speaks.
"""

SELF_VOICING_MARK = "kalvera-self-voicing"

import pyatspi  # noqa: E402
from orca import orca_state, settings  # noqa: E402

try:
    from orca.scripts.toolkits.Qt.script import Script as _OrcaScript
except ImportError:  # an Orca without a script of its own for Qt
    from orca.scripts.default import Script as _OrcaScript

# Menus belong to the main window's frame but do not speak for themselves.
_MENU_ROLES = frozenset(
    getattr(pyatspi, name)
    for name in ("ROLE_MENU", "ROLE_MENU_BAR", "ROLE_MENU_ITEM", "ROLE_CHECK_MENU_ITEM", "ROLE_RADIO_MENU_ITEM",
                 "ROLE_POPUP_MENU", "ROLE_TEAROFF_MENU_ITEM")
    if hasattr(pyatspi, name))

# Deeper than any window of the program: a broken parent chain ends here.
_MAX_DEPTH = 64


def _marked(window):
    """The window holds the program's hidden mark among its children."""
    return any(child is not None and child.name == SELF_VOICING_MARK for child in window)


def speaks_for_itself(obj):
    """True when obj lies in a marked window and in no menu of it."""
    try:
        for _ in range(_MAX_DEPTH):
            if obj is None or obj.getRole() in _MENU_ROLES:
                return False
            parent = obj.parent
            # The program's windows are the children of its application.
            if parent is None or parent.getRole() == pyatspi.ROLE_APPLICATION:
                return _marked(obj)
            obj = parent
    except Exception:
        return False
    return False


class _SpeechOff:
    """Orca's speech switched off for the time of one hook, as Orca's own
    "speech off" command does; the state before comes back afterwards."""

    # The user's own setting while quiet hooks run, one inside another
    # (processObjectEvent calls onWindowActivated); None outside them.
    users_setting = None
    _depth = 0

    def __enter__(self):
        if _SpeechOff._depth == 0:
            _SpeechOff.users_setting = settings.silenceSpeech
        _SpeechOff._depth += 1
        self._before = settings.silenceSpeech
        settings.silenceSpeech = True

    def __exit__(self, *exc):
        settings.silenceSpeech = self._before
        _SpeechOff._depth -= 1
        if _SpeechOff._depth == 0:
            _SpeechOff.users_setting = None
        return False


def _present_as_the_user_set(script, message):
    """Presents the message with Orca's speech as the user set it, also from
    inside a hook that this script keeps quiet."""
    saved = settings.silenceSpeech
    if _SpeechOff.users_setting is not None:
        settings.silenceSpeech = _SpeechOff.users_setting
    try:
        script.presentMessage(message)
    finally:
        settings.silenceSpeech = saved


def _key_place(event):
    return orca_state.locusOfFocus or orca_state.activeWindow


def _event_place(event):
    return event.source


def _focus_place(event, oldLocusOfFocus, newLocusOfFocus):
    return newLocusOfFocus


# The hooks that speak, with where each one speaks about.
_HOOKS = {
    "presentKeyboardEvent": _key_place,
    "locusOfFocusChanged": _focus_place,
    "processObjectEvent": _event_place,
    "onCaretMoved": _event_place,
    "onTextInserted": _event_place,
    "onTextDeleted": _event_place,
    "onTextSelectionChanged": _event_place,
    "onWindowActivated": _event_place,
    "onFocusedChanged": _event_place,
    "onNameChanged": _event_place,
    "onValueChanged": _event_place,
    "onSelectedChanged": _event_place,
    "onSelectionChanged": _event_place,
    "onActiveDescendantChanged": _event_place,
}


def _quiet_where_self_voicing(hook, place):
    def quiet_hook(self, *args, **kwargs):
        try:
            quiet = hasattr(settings, "silenceSpeech") and speaks_for_itself(place(*args, **kwargs))
        except Exception:
            quiet = False
        if not quiet:
            return hook(self, *args, **kwargs)
        with _SpeechOff():
            return hook(self, *args, **kwargs)

    quiet_hook.__name__ = hook.__name__
    quiet_hook.__doc__ = hook.__doc__
    return quiet_hook


def _title_on_arrival(hook):
    """The main window says nothing of itself when it gets the keyboard, so
    the user could not tell that the program started or came back: when it is
    activated and the window activated before it in this program was not
    another of the program's windows (none yet at the start, or itself when
    it comes back from another application), Orca says its title, once, and
    nothing else of it (not the screen, not the role). Back from the
    program's own dialogs nothing is said."""

    def on_window_activated(self, event, *args, **kwargs):
        result = hook(self, event, *args, **kwargs)
        try:
            window = event.source
            previous, self._last_window = self._last_window, window
            # Qt activates the main window once more just before a dialog of
            # its own: by the time Orca gets to that, the dialog is active.
            arrived = (previous is None or previous == window) and window.getState().contains(pyatspi.STATE_ACTIVE)
            # And once more as its menu opens, where Orca speaks the menu.
            focus = orca_state.locusOfFocus
            in_menu = focus is not None and focus.getRole() in _MENU_ROLES
            if arrived and not in_menu and window.name and window.getRole() == pyatspi.ROLE_FRAME and speaks_for_itself(window):
                _present_as_the_user_set(self, window.name)
        except Exception:
            pass
        return result

    on_window_activated.__name__ = hook.__name__
    on_window_activated.__doc__ = hook.__doc__
    return on_window_activated


class Script(_OrcaScript):
    """Orca's script for Qt, quiet in the windows that speak for themselves."""

    _last_window = None  # the window of the program activated last


for _name, _place in _HOOKS.items():
    _hook = getattr(_OrcaScript, _name, None)
    if callable(_hook):
        setattr(Script, _name, _quiet_where_self_voicing(_hook, _place))
if callable(getattr(Script, "onWindowActivated", None)):
    Script.onWindowActivated = _title_on_arrival(Script.onWindowActivated)
