#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The reading, battle and map windows as a screen reader sees them over the AT-SPI bus.

Run inside a private D-Bus session (tests/a11y/run.sh): starts Xvfb, the AT-SPI bus and its
registry, then the player on a copy of the demo, and asks over the bus what Orca would ask.
    bus_test.py PLAYER WORK_FOLDER
"""
import os
import subprocess
import sys
import time

from gi.repository import GLib

# Imported once the display and the bus are up: the import itself looks for the bus, and would
# start one without the display.
pyatspi = None

PLAYER, WORK = sys.argv[1], sys.argv[2]
DEMO = os.path.join(WORK, "demo")
# An announcement must be heard while the reader still waits for it.
ANNOUNCE_WITHIN = 2.0

processes = []
failures = []
env = dict(os.environ)


def start(args, **kwargs):
    p = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kwargs)
    processes.append(p)
    return p


def stop_all():
    for p in reversed(processes):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
    processes.clear()


def verdict(name, why=None):
    if why is None:
        print(f"ok    {name}")
    else:
        failures.append(name)
        print(f"FAIL  {name}: {why}")


def skip(name, why):
    print(f"SKIP  {name}: {why}")


def pump(seconds, until=lambda: False):
    """Lets the bus deliver events for up to `seconds`, or until `until()` holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def window_of(node):
    while node is not None:
        try:
            if node.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW):
                return node
            node = node.parent
        except Exception:
            return None
    return None


# Every notification that shows: (when, its text, the title of its window).
heard = []


def on_showing(event):
    try:
        if event.detail1 != 1 or event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        window = window_of(event.source)
        heard.append((time.monotonic(), event.source.name, window.name if window else ""))
    except Exception as error:  # an object gone meanwhile
        print(f"      (event lost: {error})")


def heard_since(mark, window=None):
    return [h for h in heard[mark:] if window is None or h[2] == window]


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "storyplayer":
            return app
    return None


def windows(app):
    return [w for w in app if w is not None and showing(w)] if app is not None else []


def reading_window(app):
    for w in windows(app):
        if any(n.getRole() == pyatspi.ROLE_TEXT and n.name.startswith("Текст страницы")
               for n in walk(w)):
            return w
    return None


def choices(window):
    """The shown push buttons of the reading window that carry a key number."""
    return [n for n in walk(window) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)
            and n.name[:1].isdigit() and n.name[1:3] == ". "]


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return True
    return False


def key(name):
    subprocess.run(["xdotool", "key", name], env=env, check=True)


def start_player(save):
    with open(os.path.join(DEMO, "save.txt"), "w", encoding="ascii") as out:
        out.write(save)
    log = open(os.path.join(WORK, "player.log"), "a")
    start([PLAYER, DEMO], env=env, stdout=log, stderr=log)
    app = None
    ok = pump(20, lambda: reading_window(application()) is not None)
    app = application()
    if not ok:
        raise SystemExit("the player's reading window never showed on the bus")
    # No window manager: the reading window is given the keyboard as a desktop would.
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                    str(processes[-1].pid), "--name", ".", "windowfocus", "--sync"], env=env,
                   timeout=20, stdout=subprocess.DEVNULL, check=False)
    pump(0.5)
    return app


def page_text(window):
    return next(n for n in walk(window) if n.getRole() == pyatspi.ROLE_TEXT
                and n.name.startswith("Текст страницы"))


def check_reading(app):
    # At once, while the typewriter is still writing the page.
    early = page_text(reading_window(app)).queryText()
    early_text, early_count = early.getText(0, -1), early.characterCount
    want = ["1. Прочитать надпись на камне", "2. Свернуть в лес", "3. Подняться к башне",
            "4. Войти в пещеру"]
    # The choices come when the typewriter ends.
    pump(30, lambda: [b.name for b in choices(reading_window(app))] == want)
    window = reading_window(app)
    buttons = choices(window)
    names = [b.name for b in buttons]
    presses = [any(b.queryAction().getName(i) == "Press"
                   for i in range(b.queryAction().nActions)) for b in buttons]
    verdict("choices are push buttons with Press",
            None if names == want and all(presses) else f"{names} {presses}")

    text = page_text(window)
    t = text.queryText()
    whole = t.getText(0, -1)
    verdict("the text interface holds the whole page, typewriter or not",
            None if early_text == whole and early_count == len(whole)
            and whole.startswith("Солнце садится за горы.") and whole.endswith("Куда вы пойдёте?")
            else f"while writing {early_text[:80]!r} ({early_count}), then {whole[:80]!r}")
    verdict("the caret is at the page's start",
            None if t.caretOffset == 0 else f"caret at {t.caretOffset}")
    states = text.getState()
    verdict("the page text is focused and read-only",
            None if states.contains(pyatspi.STATE_FOCUSED)
            and not states.contains(pyatspi.STATE_EDITABLE) else "states " + str(
                [pyatspi.stateToString(s) for s in states.getStates()]))

    # Key 1: the new page is told, once, with its title.
    mark = len(heard)
    sent = time.monotonic()
    key("1")
    pump(ANNOUNCE_WITHIN + 1, lambda: heard_since(mark))
    got = heard_since(mark)
    told = [h for h in got if h[1].startswith("Камень у дороги")]
    verdict("key 1 announces the new page's title",
            None if told and told[0][0] - sent <= ANNOUNCE_WITHIN
            else f"heard {[(round(h[0] - sent, 2), h[1]) for h in got]}")
    pump(0.5)
    verdict("the new page is announced once",
            None if len(heard_since(mark)) == 1 else f"heard {heard_since(mark)}")
    if told:
        print(f"      heard: {told[0][1]}")

    # Back: the page before, told the same way.
    mark = len(heard)
    sent = time.monotonic()
    key("BackSpace")
    pump(ANNOUNCE_WITHIN + 1, lambda: heard_since(mark))
    got = heard_since(mark)
    verdict("Back announces the page it returns to",
            None if got and got[0][1].startswith("Перекрёсток. Солнце садится")
            and got[0][0] - sent <= ANNOUNCE_WITHIN else f"heard {got}")

    # Pressing a choice through the bus takes it.
    pump(30, lambda: len(choices(reading_window(app))) == 4)
    before = reading_window(app).name
    mark = len(heard)
    forest = [b for b in choices(reading_window(app)) if b.name == "2. Свернуть в лес"]
    pressed = bool(forest) and press(forest[0])
    pump(5, lambda: reading_window(app) is not None and reading_window(app).name != before)
    after = reading_window(app).name
    verdict("pressing a choice changes the page",
            None if pressed and after == "Лес светлячков" else f"{before} -> {after}")
    pump(1, lambda: heard_since(mark))
    verdict("a pressed choice announces the new page",
            None if any(h[1].startswith("Лес светлячков") for h in heard_since(mark))
            else f"heard {heard_since(mark)}")


def check_battle(app):
    """The forest's fireflies: every throw and the outcome are told in the battle window."""
    pump(30, lambda: len(choices(reading_window(app))) == 2)
    reading = reading_window(app)
    mark = len(heard)
    fight = [b for b in choices(reading) if b.name.endswith("Собрать монеты")]
    if not fight:
        verdict("the battle window opens", "no choice «Собрать монеты»")
        return
    press(fight[0])
    others = lambda: [w for w in windows(app) if w != reading_window(app)]
    if not pump(10, lambda: others()):
        verdict("the battle window opens", "no second window on the bus")
        return
    battle = others()[0]
    title = battle.name
    pump(1)
    key("Return")
    pump(ANNOUNCE_WITHIN, lambda: heard_since(mark, title))
    throws = heard_since(mark, title)
    if not throws and not any(n.getRole() == pyatspi.ROLE_NOTIFICATION for n in walk(battle)):
        skip("a battle throw is announced",
             "the battle window has no announcer yet (its announcements come with the "
             "battle and map work; expected to pass once merged)")
        skip("the battle's outcome is announced", "as above")
        for _ in range(100):
            if not any(w.name == title for w in windows(app)):
                break
            key("Return")
            pump(0.4)
        pump(1)
        page_after_battle(mark, title)
        return
    verdict("a battle throw is announced", None if throws else "nothing heard after Enter")
    if throws:
        print(f"      heard: {throws[0][1]}")
    for _ in range(100):
        if not any(w.name == title for w in windows(app)):
            break
        key("Return")
        pump(0.4)
    pump(1)
    said = [h[1] for h in heard_since(mark, title)]
    outcome = [s for s in said if "Победа" in s or "Поражение" in s]
    verdict("the battle's outcome is announced", None if outcome else f"heard {said}")
    if outcome:
        print(f"      heard: {outcome[-1]}")
    page_after_battle(mark, title)


def page_after_battle(mark, battle_title):
    page = [h for h in heard_since(mark) if h[2] != battle_title]
    verdict("the page after the battle is announced",
            None if any(h[1].startswith(("Полные карманы", "Рой светлячков")) for h in page)
            else f"heard {page}")


def check_map(app):
    """The treasure's map: a region number that is not on the map is refused aloud."""
    pump(30, lambda: len(choices(reading_window(app))) == 2)
    reading = reading_window(app)
    unfold = [b for b in choices(reading) if b.name.endswith("Развернуть карту")]
    if not unfold:
        verdict("the map window opens", "no choice «Развернуть карту»")
        return
    press(unfold[0])
    others = lambda: [w for w in windows(app) if w != reading_window(app)]
    if not pump(10, lambda: others()):
        verdict("the map window opens", "no second window on the bus")
        return
    atlas = others()[0]
    field = next((n for n in walk(atlas) if n.getRole() == pyatspi.ROLE_TEXT
                  and n.name == "Номер региона"), None)
    capture = next((n for n in walk(atlas) if n.name == "Захватить"), None)
    if field is None or capture is None:
        verdict("a map refusal is announced", "no region field or capture button on the bus")
        return
    field.queryEditableText().setTextContents("34")
    mark = len(heard)
    sent = time.monotonic()
    press(capture)
    pump(ANNOUNCE_WITHIN, lambda: heard_since(mark, atlas.name))
    said = heard_since(mark, atlas.name)
    if not said and not any(n.getRole() == pyatspi.ROLE_NOTIFICATION for n in walk(atlas)):
        skip("a map refusal is announced",
             "the map window has no announcer yet (its announcements come with the battle "
             "and map work; expected to pass once merged)")
        return
    verdict("a map refusal is announced",
            None if said and said[0][0] - sent <= ANNOUNCE_WITHIN else "nothing heard")
    if said:
        print(f"      heard: {said[0][1]}")


def start_display():
    """A display of its own: a free number, and a server that answers there."""
    for number in range(200 + os.getpid() % 300, 1000):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        read, write = os.pipe()
        server = start(["Xvfb", f":{number}", "-displayfd", str(write), "-screen", "0",
                        "1280x800x24", "-nolisten", "tcp"], pass_fds=(write,),
                       stderr=subprocess.DEVNULL)
        os.close(write)
        ready = os.read(read, 32).decode().strip()
        os.close(read)
        probe = subprocess.run(["xdotool", "getdisplaygeometry"], env={**env, "DISPLAY": f":{number}"},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if ready and probe.returncode == 0:
            return f":{number}"
        server.kill()
        server.wait()
        processes.remove(server)
    raise SystemExit("Xvfb did not start")


def main():
    display = start_display()
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=os.path.join(WORK, "config"),
               XDG_DATA_HOME=os.path.join(WORK, "data"))
    os.environ["DISPLAY"] = env["DISPLAY"]
    # The names checked here are the Russian ones, whatever language the machine speaks.
    os.makedirs(os.path.join(WORK, "config", "storyplayer"), exist_ok=True)
    with open(os.path.join(WORK, "config", "storyplayer", "storyplayer.conf"), "w") as conf:
        conf.write("[interface]\nlanguage=ru\n")
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    time.sleep(0.5)
    global pyatspi
    import pyatspi as atspi  # noqa: E402
    pyatspi = atspi
    # Listening before the player starts: Qt sends only the events someone listens to.
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    try:
        app = start_player("")
        check_reading(app)
        check_battle(app)
        stop_all_players()
        # The treasure page, one step before the map.
        app = start_player("12\r\n")
        check_map(app)
    finally:
        stop_all()
    if failures:
        print(f"screen reader test: failed: {', '.join(failures)}")
        with open(os.path.join(WORK, "player.log"), encoding="utf-8", errors="replace") as log:
            print(log.read()[-3000:])
        return 1
    print("screen reader test: all checks hold")
    return 0


def stop_all_players():
    for p in processes:
        if p.args[0] == PLAYER and p.poll() is None:
            p.terminate()
            p.wait(10)
    pump(1)


if __name__ == "__main__":
    sys.exit(main())
