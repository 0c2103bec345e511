"""Reads the calculator's window through AT-SPI, as a screen reader does: every
control's role, name and states, then a Start click, the new lines in the
output box's text, the caret at the result and no renamed control, then the
names after choosing the product of two numbers.
Run by run.sh, which starts calc5 on a session bus with the accessibility bus."""

import sys
import warnings
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# get_action_name is deprecated for get_localized_name, which Debian 12's AT-SPI lacks.
warnings.filterwarnings("ignore", category=DeprecationWarning)

SEPARATOR_LINE = "-" * 83
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def eventually(probe, seconds=10.0):
    """The value of probe() once it is true, or its last value after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "calc5":
            return app
    return None


def children(node):
    node.clear_cache()
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def pump_events(seconds):
    """Lets the event listeners hear what arrives within `seconds`."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def states(node):
    return {s.value_nick for s in node.get_state_set().get_states()}


def press(node, action_name):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if action_name not in names:
        raise AssertionError(f"{node.get_name()!r} has no action {action_name!r}, only {names}")
    return Atspi.Action.do_action(node, names.index(action_name))


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


SHOWN = {"showing", "visible", "enabled", "sensitive"}
# The window's 23 controls in the order the window declares them: role, name,
# states it must have, states it must not have.
OPENING_WINDOW = [
    ("text", "Значение действительной части", SHOWN | {"editable", "focusable"}, set()),
    ("text", "Значение мнимой части", SHOWN | {"editable", "focusable"}, set()),
    ("panel", "Выберите операцию", SHOWN, set()),
    ("push button", "Пуск", SHOWN | {"focusable"}, set()),
    ("check box", "Квадрат модуля", SHOWN | {"focusable"}, {"checked"}),
    ("check box", "Тангенс угла", SHOWN | {"focusable"}, {"checked"}),
    ("check box", "Косинус угла", SHOWN | {"focusable"}, {"checked"}),
    ("check box", "Синус угла", SHOWN | {"focusable"}, {"checked"}),
    ("text", "Результаты", SHOWN | {"focusable", "multi-line", "read-only"}, {"editable"}),
    ("label", "Значение действительной  части", SHOWN, set()),
    ("label", "Значение мнимой части", SHOWN, set()),
    ("push button", "Очистить", SHOWN | {"focusable"}, set()),
    ("panel", "Форма комлекного числа", set(), {"showing"}),
    ("push button", "Kelvarn™", {"showing"}, {"enabled", "sensitive", "focusable"}),
    ("text", "Степень n", {"editable"}, {"showing"}),
    ("label", "Степень n", set(), {"showing"}),
    ("text", "Значение мнимой части", {"editable"}, {"showing"}),
    ("label", "Значение мнимой части", set(), {"showing"}),
    ("label", "Первое число", set(), {"showing"}),
    ("label", "Второе число", set(), {"showing"}),
    ("panel", "Форма комлексного числа", set(), {"showing"}),
    ("label", "Первое число", set(), {"showing"}),
    ("label", "Второе число", set(), {"showing"}),
]
OPERATIONS = [
    "перевод в экспоненциальный вид",
    "перевод в алгебраический вид",
    "Возведение в n-ую степень",
    "Произведение комлексных чисел",
    "Деление комлексных чисел",
    "Сумма комлексных чисел",
]


def check_control(node, role, name, present, absent):
    label = f"{role} {name!r}"
    check(node.get_role_name() == role, f"{label}: role {node.get_role_name()!r}")
    check(node.get_name() == name, f"{label}: name {node.get_name()!r}")
    have = states(node)
    check(present <= have, f"{label}: lacks {sorted(present - have)}")
    check(not (absent & have), f"{label}: has {sorted(absent & have)}")


def main():
    app = eventually(application, 30.0)
    if app is None:
        print("FAIL: no application calc5 on the accessibility bus")
        return 1
    frames = children(app)
    check(len(frames) == 1, f"{len(frames)} top-level windows")
    frame = frames[0]
    check_control(frame, "frame", "Калькулятор", SHOWN, set())

    controls = eventually(lambda: len(children(frame)) == len(OPENING_WINDOW) and children(frame))
    check(bool(controls), f"{len(children(frame))} controls in the window")
    if not controls:
        return 1
    for node, expected in zip(controls, OPENING_WINDOW):
        check_control(node, *expected)
    operations = children(controls[2])
    check([item.get_name() for item in operations] == OPERATIONS, "the operations' items")
    for index, item in enumerate(operations):
        check(item.get_role_name() == "radio button", f"item {index}: {item.get_role_name()}")
        check(("checked" in states(item)) == (index == 0), f"item {index} checked")

    # Start, by the button's action as a screen reader's user presses it. No
    # control is renamed, since no name changes; the announcement's label is.
    memo = controls[8]
    renamed = []

    def on_renamed(event):
        parent = event.source.get_parent()
        if not (parent and parent.get_role_name() == "notification"):
            renamed.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_renamed)
    listener.register("object:property-change:accessible-name")
    press(controls[3], "Press")
    result = "Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]\n" + SEPARATOR_LINE
    shown = eventually(lambda: text_of(memo) == result and text_of(memo))
    check(shown == result, f"Memo1 after Start reads {text_of(memo)!r}")
    pump_events(1.0)
    listener.deregister("object:property-change:accessible-name")
    check(not renamed, f"Start renamed {renamed}")

    # A second Start: the caret stands at the start of its result, not on the dashes.
    press(controls[3], "Press")
    eventually(lambda: text_of(memo) == result + "\n" + result)
    caret = eventually(lambda: Atspi.Text.get_caret_offset(memo) == len(result) + 1 and
                       Atspi.Text.get_caret_offset(memo))
    check(caret == len(result) + 1, f"Memo1's caret at {Atspi.Text.get_caret_offset(memo)}")
    relations = [(r.get_relation_type().value_nick, r.get_target(i).get_name())
                 for r in Atspi.Accessible.get_relation_set(controls[3])
                 for i in range(r.get_n_targets())]
    check(relations == [("controller-for", "Результаты")], f"«Пуск» relations {relations}")

    press(controls[4], "Toggle")
    check(eventually(lambda: "checked" in states(controls[4])), "Квадрат модуля checked")

    # Two numbers: the fields and the form selectors tell their number.
    press(operations[3], "Toggle")
    first, second = "Первое число: ", "Второе число: "
    two_numbers = {
        0: ("text", first + "значение действительной части"),
        1: ("text", first + "значение мнимой части"),
        12: ("panel", first + "форма комлекного числа"),
        14: ("text", second + "значение действительной части"),
        16: ("text", second + "значение мнимой части"),
        20: ("panel", second + "форма комлексного числа"),
    }

    def names_follow():
        nodes = children(frame)
        return all(nodes[i].get_name() == name for i, (_, name) in two_numbers.items())

    eventually(names_follow)
    nodes = children(frame)
    for index, (role, name) in two_numbers.items():
        check_control(nodes[index], role, name, SHOWN, set())
    check(not ({"showing"} & states(nodes[4])), "the check boxes hide for two numbers")

    print(f"{len(failures)} failures" if failures else "passed")
    return 1 if failures else 0


sys.exit(main())
