"""The desktop tests' own connection to the X server, through libX11.

The command line tools (xdotool, xprop, xwininfo) see the state of the X
server. This connection also tells when the other clients have caught up
with what was sent to them, which no tool can:

- ping(): the program answers a _NET_WM_PING only after it has handled
  every event the server queued for it before the ping (X delivers a
  client's events in order), so after the answer a key or a click that
  reached the program has had its effect on the program's own windows;
- sync_window_manager(): the same for the window manager, through a
  _NET_REQUEST_FRAME_EXTENTS that it answers by setting a property;
- OtherWindow: a window of another program that records the keys it gets,
  which tells whether a key went to the focused window or to a grab.
"""

import ctypes
import ctypes.util
import itertools
import time

# Event types and masks of X11/X.h.
KEY_PRESS = 2
PROPERTY_NOTIFY = 28
CLIENT_MESSAGE = 33
KEY_PRESS_MASK = 1 << 0
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
PROPERTY_CHANGE_MASK = 1 << 22
POLL_S = 0.02

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window)]


class XKeyEvent(ctypes.Structure):
    _fields_ = XAnyEvent._fields_ + [
        ("root", Window), ("subwindow", Window), ("time", ctypes.c_ulong),
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("x_root", ctypes.c_int), ("y_root", ctypes.c_int),
        ("state", ctypes.c_uint), ("keycode", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class XPropertyEvent(ctypes.Structure):
    _fields_ = XAnyEvent._fields_ + [("atom", Atom), ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = XAnyEvent._fields_ + [("message_type", Atom), ("format", ctypes.c_int),
                                     ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xany", XAnyEvent), ("xkey", XKeyEvent),
                ("xproperty", XPropertyEvent), ("xclient", XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


def _load_xlib():
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    xlib = ctypes.CDLL(name)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = Window
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = Atom
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XCreateSimpleWindow.restype = Window
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                                         ctypes.c_uint, ctypes.c_uint, ctypes.c_uint,
                                         ctypes.c_ulong, ctypes.c_ulong]
    xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, Window]
    xlib.XStoreName.argtypes = [ctypes.c_void_p, Window, ctypes.c_char_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
    xlib.XMapWindow.argtypes = [ctypes.c_void_p, Window]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XQueryPointer.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                                   ctypes.POINTER(Window)] + [ctypes.POINTER(ctypes.c_int)] * 4 + [
                                   ctypes.POINTER(ctypes.c_uint)]
    xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
    xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XStringToKeysym.restype = ctypes.c_ulong
    xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
    return xlib


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class XClient:
    """One connection to the display; events it selected are kept in order
    until a wait consumes them."""

    _tokens = itertools.count(1)

    def __init__(self, display_name, timeout):
        self.xlib = _load_xlib()
        self.timeout = timeout
        # A request on a window that vanished meanwhile (a closed program)
        # must not end the test process, as Xlib's default handler would.
        self._on_error = ERROR_HANDLER(lambda display, error: 0)
        self.xlib.XSetErrorHandler(self._on_error)
        self.display = self.xlib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise OSError("cannot open display " + display_name)
        self.root = self.xlib.XDefaultRootWindow(self.display)
        # Answers to pings come to the root window under one of these masks
        # (toolkits differ in which).
        self.xlib.XSelectInput(self.display, self.root,
                               STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
        self.events = []
        self.helper = self.xlib.XCreateSimpleWindow(self.display, self.root, 0, 0, 1, 1, 0, 0, 0)
        self.xlib.XSelectInput(self.display, self.helper, PROPERTY_CHANGE_MASK)
        self.xlib.XSync(self.display, 0)

    def close(self):
        if self.display:
            self.xlib.XCloseDisplay(self.display)
            self.display = None

    def atom(self, name):
        return self.xlib.XInternAtom(self.display, name.encode(), 0)

    def keycode(self, keysym_name):
        return self.xlib.XKeysymToKeycode(self.display,
                                          self.xlib.XStringToKeysym(keysym_name.encode()))

    def _read(self):
        """Moves every event the server sent so far into self.events."""
        self.xlib.XSync(self.display, 0)
        while self.xlib.XPending(self.display):
            event = XEvent()
            self.xlib.XNextEvent(self.display, ctypes.byref(event))
            self.events.append(event)

    def take(self, matches):
        """Removes and returns the events for which matches(event) holds."""
        self._read()
        taken = [event for event in self.events if matches(event)]
        self.events = [event for event in self.events if not matches(event)]
        return taken

    def _wait_for_event(self, what, matches, unless=None):
        """Waits for an event for which matches(event) holds, or until
        unless() holds (the other side is gone and will never answer)."""
        deadline = time.monotonic() + self.timeout
        while True:
            if self.take(matches) or (unless and unless()):
                return
            if time.monotonic() > deadline:
                raise TimeoutError("no answer from " + what)
            time.sleep(POLL_S)

    def _send_client_message(self, destination, window, message_type, data, mask):
        event = XEvent()
        message = event.xclient
        message.type = CLIENT_MESSAGE
        message.window = window
        message.message_type = message_type
        message.format = 32
        for index, value in enumerate(data):
            message.data[index] = value
        self.xlib.XSendEvent(self.display, destination, 0, mask, ctypes.byref(event))
        self.xlib.XFlush(self.display)

    def ping(self, window, unless=None):
        """Returns once the client that owns window has handled every event
        queued for it before the ping, or once unless() holds."""
        protocols, ping = self.atom("WM_PROTOCOLS"), self.atom("_NET_WM_PING")
        token = next(self._tokens)
        self._send_client_message(window, window, protocols, [ping, token, window], 0)
        self._wait_for_event("the program to a ping", lambda event: (
            event.type == CLIENT_MESSAGE and event.xclient.window == self.root
            and event.xclient.message_type == protocols
            and event.xclient.data[0] == ping and event.xclient.data[1] == token), unless)

    def sync_window_manager(self):
        """Returns once the window manager has handled every event queued
        for it before this request."""
        request, extents = self.atom("_NET_REQUEST_FRAME_EXTENTS"), self.atom("_NET_FRAME_EXTENTS")
        self.take(lambda event: event.type == PROPERTY_NOTIFY and event.xany.window == self.helper)
        self._send_client_message(self.root, self.helper, request, [],
                                  SUBSTRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_REDIRECT_MASK)
        self._wait_for_event("the window manager to a frame extents request", lambda event: (
            event.type == PROPERTY_NOTIFY and event.xany.window == self.helper
            and event.xproperty.atom == extents))

    def window_under_pointer(self):
        """The innermost window under the mouse pointer."""
        window, found = self.root, 0
        root, child = Window(), Window()
        ints = [ctypes.c_int() for _ in range(4)]
        mask = ctypes.c_uint()
        while True:
            if not self.xlib.XQueryPointer(self.display, window, ctypes.byref(root),
                                           ctypes.byref(child), *[ctypes.byref(i) for i in ints],
                                           ctypes.byref(mask)):
                return found
            if not child.value:
                return found
            window = found = child.value


class OtherWindow:
    """A window of another program (this test) that records the keys that
    reach it while it has the focus."""

    def __init__(self, client, geometry=(20, 600, 300, 100)):
        self.client = client
        xlib = client.xlib
        x, y, width, height = geometry
        self.window = xlib.XCreateSimpleWindow(client.display, client.root, x, y, width, height,
                                               1, 0, 0xffffff)
        xlib.XStoreName(client.display, self.window, b"another program")
        xlib.XSelectInput(client.display, self.window, KEY_PRESS_MASK)
        xlib.XMapWindow(client.display, self.window)
        xlib.XSync(client.display, 0)

    def keys_received(self, keycode):
        """How many presses of keycode reached this window since last asked."""
        return len(self.client.take(lambda event: (
            event.type == KEY_PRESS and event.xany.window == self.window
            and event.xkey.keycode == keycode)))
