#include "DesktopKeyboard.h"
#include "CHeldKey.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The keyboard as the server holds it now: one bit a key code. The round trip also means that
// a repeat's press, which the server makes together with its release, has been made by then.
CHeldKey::State AskServer(xcb_connection_t* connection, unsigned keyCode)
{
    if (keyCode == 0 || keyCode > 255)
        return CHeldKey::State::Unknown;
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!reply)
        return CHeldKey::State::Unknown;
    const bool down = (reply->keys[keyCode / 8] >> (keyCode % 8)) & 1;
    std::free(reply);
    return down ? CHeldKey::State::Down : CHeldKey::State::Up;
}

} // namespace

void InstallDesktopKeyboard()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        CHeldKey::StateReader() = [](unsigned) { return CHeldKey::State::Unknown; };
        return;
    }
    CHeldKey::StateReader() = [connection](unsigned keyCode) { return AskServer(connection, keyCode); };
}
