"""The Orca script of desktop/orca/kalvera.py against a stand-in for Orca: which
places it keeps quiet, that Orca's speech switch comes back as it was, and that
a missing hook or a broken accessible leaves Orca speaking."""
import importlib.util
import os
import sys
import types
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "desktop", "orca", "kalvera.py")

ROLES = ["ROLE_APPLICATION", "ROLE_FILLER", "ROLE_FRAME", "ROLE_DIALOG", "ROLE_TEXT", "ROLE_PUSH_BUTTON", "ROLE_MENU",
         "ROLE_MENU_BAR", "ROLE_MENU_ITEM", "ROLE_POPUP_MENU", "ROLE_CHECK_MENU_ITEM", "ROLE_SLIDER"]
pyatspi = types.SimpleNamespace(**{name: i for i, name in enumerate(ROLES)}, STATE_ACTIVE="active")
MARK = "kalvera-self-voicing"


class Node:
    """An accessible as pyatspi shows it: role, name, parent, children."""

    def __init__(self, role, parent=None, marked=False, name=""):
        self.role, self.parent, self.name, self.children = role, parent, name, []
        self.active = True
        if parent is not None:
            parent.children.append(self)
        if marked:
            Node(pyatspi.ROLE_FILLER, self, name=MARK)

    def getRole(self):
        return self.role

    def getState(self):
        return types.SimpleNamespace(contains=lambda state: state == "active" and self.active)

    def __iter__(self):
        return iter(self.children)


class Broken:
    parent = None
    name = ""

    def getRole(self):
        raise RuntimeError("the object went away")


app = Node(pyatspi.ROLE_APPLICATION)
frame = Node(pyatspi.ROLE_FRAME, app, marked=True, name="kalvera - Překladač Kalvera Basicu")
screen = Node(pyatspi.ROLE_TEXT, frame)
menu_bar = Node(pyatspi.ROLE_MENU_BAR, frame)
menu = Node(pyatspi.ROLE_MENU_ITEM, menu_bar)
popup = Node(pyatspi.ROLE_POPUP_MENU, menu)
command = Node(pyatspi.ROLE_MENU_ITEM, popup)
review = Node(pyatspi.ROLE_DIALOG, app, marked=True)
review_text = Node(pyatspi.ROLE_TEXT, review)
voice_dialog = Node(pyatspi.ROLE_DIALOG, app, marked=True)
voice_slider = Node(pyatspi.ROLE_SLIDER, voice_dialog)
sound_dialog = Node(pyatspi.ROLE_DIALOG, app)
# A control named like the mark does not mark its window: only a child of the window does.
sound_label = Node(pyatspi.ROLE_TEXT, sound_dialog, marked=True)
sound_button = Node(pyatspi.ROLE_PUSH_BUTTON, sound_dialog)
message_box = Node(pyatspi.ROLE_DIALOG, app)
loop = Node(pyatspi.ROLE_TEXT)
loop.parent = loop


def load_script(hooks):
    """Loads the script over a stand-in Orca whose Qt script has the hooks
    given; each hook records whether Orca's speech was off when it ran."""
    settings = types.SimpleNamespace(silenceSpeech=False)
    state = types.SimpleNamespace(locusOfFocus=None, activeWindow=None)
    calls = []

    def make(name):
        def hook(self, *args, **kwargs):
            calls.append((name, getattr(settings, "silenceSpeech", None)))
            if kwargs.get("fail"):
                raise ValueError("Orca failed")
            return name
        return hook

    qt_script = types.ModuleType("orca.scripts.toolkits.Qt.script")
    members = {name: make(name) for name in hooks}
    members["presentMessage"] = lambda self, text: calls.append(("presentMessage " + text, settings.silenceSpeech))
    qt_script.Script = type("Script", (), members)
    orca = types.ModuleType("orca")
    orca.orca_state, orca.settings = state, settings
    modules = {"pyatspi": pyatspi, "orca": orca, "orca.orca_state": state, "orca.settings": settings,
               "orca.scripts": types.ModuleType("orca.scripts"),
               "orca.scripts.toolkits": types.ModuleType("orca.scripts.toolkits"),
               "orca.scripts.toolkits.Qt": types.ModuleType("orca.scripts.toolkits.Qt"),
               "orca.scripts.toolkits.Qt.script": qt_script}
    saved = {name: sys.modules.get(name) for name in modules}
    sys.modules.update(modules)
    try:
        spec = importlib.util.spec_from_file_location("kalvera_orca_script", SCRIPT)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
    finally:
        for name, old in saved.items():
            if old is None:
                sys.modules.pop(name, None)
            else:
                sys.modules[name] = old
    return module, settings, state, calls


ALL_HOOKS = ["presentKeyboardEvent", "locusOfFocusChanged", "processObjectEvent", "onCaretMoved", "onTextInserted",
             "onWindowActivated", "onValueChanged"]


def event(source):
    return types.SimpleNamespace(source=source)


class Places(unittest.TestCase):
    def setUp(self):
        self.module, self.settings, self.state, self.calls = load_script(ALL_HOOKS)
        self.script = self.module.Script()

    def speech_off_during(self, name, *args):
        self.calls.clear()
        self.assertEqual(getattr(self.script, name)(*args), name)
        self.assertEqual([call[0] for call in self.calls], [name])
        self.assertFalse(self.settings.silenceSpeech, "the speech switch did not come back")
        return self.calls[0][1]

    def test_object_events_are_quiet_in_the_marked_windows_only(self):
        cases = [(screen, True), (frame, True), (review_text, True), (review, True), (voice_slider, True),
                 (menu_bar, False), (menu, False), (popup, False), (command, False), (sound_button, False),
                 (sound_dialog, False), (sound_label, False), (message_box, False), (app, False), (None, False), (Broken(), False),
                 (loop, False)]
        for hook in ["processObjectEvent", "onCaretMoved", "onTextInserted", "onWindowActivated", "onValueChanged"]:
            for source, quiet in cases:
                with self.subTest(hook=hook, source=source):
                    self.assertEqual(self.speech_off_during(hook, event(source)), quiet)

    def test_focus_changes_are_quiet_where_the_new_focus_is(self):
        for old, new, quiet in [(command, screen, True), (screen, command, False), (screen, sound_button, False),
                                (sound_button, review_text, True), (None, None, False)]:
            with self.subTest(new=new):
                self.assertEqual(self.speech_off_during("locusOfFocusChanged", None, old, new), quiet)

    def test_key_echo_is_quiet_where_the_focus_is(self):
        for focus, window, quiet in [(screen, frame, True), (review_text, review, True), (None, frame, True),
                                     (command, frame, False), (sound_button, sound_dialog, False),
                                     (None, None, False), (Broken(), frame, False)]:
            self.state.locusOfFocus, self.state.activeWindow = focus, window
            with self.subTest(focus=focus, window=window):
                self.assertEqual(self.speech_off_during("presentKeyboardEvent", object()), quiet)

    def test_the_main_window_says_its_title_when_it_gets_the_keyboard_from_elsewhere(self):
        title = "presentMessage " + frame.name
        # The windows of the program activated one after another, and the titles said.
        for windows, said in [([frame], [title]),  # the start
                              ([frame, frame], [title, title]),  # back from another application
                              ([frame, review, frame], [title]), ([frame, sound_dialog, frame], [title]),
                              ([sound_dialog, frame], []), ([review], []), ([Broken()], []),
                              ([frame, sound_dialog, sound_dialog, frame], [title]),
                              # Qt activates the main window again just before a dialog: the dialog
                              # is the active one by the time Orca gets to it.
                              ([frame, (frame, False), sound_dialog, frame], [title]),
                              # and once more as its menu opens, where the focus is then.
                              ([frame, (frame, command), frame], [title, title])]:
            with self.subTest(windows=windows):
                script = self.module.Script()
                self.calls.clear()
                for window in windows:
                    window, how = window if isinstance(window, tuple) else (window, None)
                    window.active = how is not False
                    self.state.locusOfFocus = how if isinstance(how, Node) else None
                    script.onWindowActivated(event(window))
                    window.active = True
                self.state.locusOfFocus = None
                self.assertEqual([call for call, _ in self.calls if call.startswith("presentMessage")], said)
                self.assertEqual([call for call in self.calls if call[0].startswith("presentMessage")],
                                 [(text, False) for text in said], "the title was said with Orca's speech off")

    def test_the_title_is_said_from_inside_the_quiet_event_hook_and_not_when_the_user_silenced_orca(self):
        # Orca calls onWindowActivated from processObjectEvent, which is quiet in the main window.
        for users_silence, said in [(False, [("presentMessage " + frame.name, False)]), (True, [])]:
            with self.subTest(users_silence=users_silence):
                self.settings.silenceSpeech = users_silence
                script = self.module.Script()
                self.calls.clear()
                with self.module._SpeechOff():
                    script.onWindowActivated(event(frame))
                self.assertEqual([call for call in self.calls if call[0].startswith("presentMessage")
                                  and not call[1]], said)
                self.assertEqual(self.settings.silenceSpeech, users_silence)

    def test_speech_switched_off_by_the_user_stays_off(self):
        self.settings.silenceSpeech = True
        for source in [screen, sound_button]:
            self.calls.clear()
            self.script.onCaretMoved(event(source))
            self.assertEqual(self.calls, [("onCaretMoved", True)])
            self.assertTrue(self.settings.silenceSpeech)

    def test_a_failing_hook_gives_the_speech_switch_back(self):
        with self.assertRaises(ValueError):
            self.script.onTextInserted(event(screen), fail=True)
        self.assertFalse(self.settings.silenceSpeech)


class OtherOrcas(unittest.TestCase):
    def test_a_hook_this_orca_lacks_is_not_added(self):
        module, _, _, calls = load_script(["onCaretMoved"])
        self.assertFalse(hasattr(module.Script, "onTextInserted"))
        self.assertFalse(hasattr(module.Script, "presentKeyboardEvent"))
        module.Script().onCaretMoved(event(screen))
        self.assertEqual(calls, [("onCaretMoved", True)])

    def test_without_a_speech_switch_orca_speaks_as_usual(self):
        module, settings, _, calls = load_script(["onCaretMoved"])
        del settings.silenceSpeech
        self.assertEqual(module.Script().onCaretMoved(event(screen)), "onCaretMoved")
        self.assertEqual(len(calls), 1)
        self.assertFalse(hasattr(settings, "silenceSpeech"))

    def test_the_mark_is_the_programs(self):
        with open(os.path.join(os.path.dirname(SCRIPT), "..", "..", "platform", "widgets", "self_voicing.h")) as header:
            self.assertIn('kSelfVoicingMark[] = "%s"' % MARK, header.read())
        module, _, _, _ = load_script([])
        self.assertEqual(module.SELF_VOICING_MARK, MARK)


if __name__ == "__main__":
    unittest.main()
