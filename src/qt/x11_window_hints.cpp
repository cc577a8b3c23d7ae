/*
 * Writes X11 window properties through the toolkit's own xcb connection and watches the frame
 * extents property; each function returns at once when the application has no X11 connection.
 * Atoms are interned by name with a blocking round trip, and a property is written only to a
 * native window that already exists, then flushed so the window manager gets it without waiting.
 */
#include "qt/x11_window_hints.h"

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace vt {

namespace {

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Creates the atom if it does not exist yet; a failed request gives XCB_ATOM_NONE, and the reply
// is freed with free as xcb requires.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

void OfferOnlyMoveMinimiseAndClose(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  // winId() would create the native window of a widget that has none, so an uncreated window is
  // left alone.
  if (!connection || !window.testAttribute(Qt::WA_WState_Created)) return;
  const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
  if (hints == XCB_ATOM_NONE) return;
  // Flags (functions, decorations), functions (move, minimise, close), decorations (border,
  // title, menu, minimise), input mode, status.
  constexpr std::array<std::uint32_t, 5> kMotifHints = {0x1 | 0x2, 0x4 | 0x8 | 0x20, 0x2 | 0x8 | 0x10 | 0x20, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32,
                      kMotifHints.size(), kMotifHints.data());
  xcb_flush(connection);
}

void KeepEmptyCaptionEmpty(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !window.windowTitle().isEmpty() || !window.testAttribute(Qt::WA_WState_Created)) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
  // Both captions are replaced with zero-length values, each in its own type: UTF8_STRING for
  // _NET_WM_NAME, STRING for the older WM_NAME.
  for (const xcb_atom_t name : {Atom(connection, "_NET_WM_NAME"), static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
    if (name == XCB_ATOM_NONE) continue;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, name,
                        name == XCB_ATOM_WM_NAME ? xcb_atom_t{XCB_ATOM_STRING} : utf8, 8, 0, "");
  }
  xcb_flush(connection);
}

namespace {

class FrameExtentsWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameExtentsWatch(QWidget& window, xcb_atom_t frameExtents, std::function<void()> stated)
      : QObject(&window), window_(window), frameExtents_(frameExtents), stated_(std::move(stated)) {
    qGuiApp->installNativeEventFilter(this);
  }
  // The filter leaves the application's list before it is destroyed, so no later event reaches it.
  ~FrameExtentsWatch() override { qGuiApp->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client; masking it lets such
    // sent notifications count too.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->atom == frameExtents_ && change->window == static_cast<xcb_window_t>(window_.winId()))
      QTimer::singleShot(0, this, stated_);  // once the toolkit has taken the new extents
    return false;
  }

 private:
  QWidget& window_;
  xcb_atom_t frameExtents_;
  std::function<void()> stated_;
};

}  // namespace

void OnFrameStated(QWidget& window, std::function<void()> stated) {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  const xcb_atom_t frameExtents = Atom(connection, "_NET_FRAME_EXTENTS");
  // The watch is the window's child, so the window's deletion ends it; each call adds a further
  // watch.
  if (frameExtents != XCB_ATOM_NONE) new FrameExtentsWatch(window, frameExtents, std::move(stated));
}

}  // namespace vt
