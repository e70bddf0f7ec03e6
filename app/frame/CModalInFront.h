#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

// Keeps the keyboard with the modal window in front. A window manager may hand the keyboard to
// a window that a modal dialog blocks: the second click of the double-click that opened the
// dialog lands on the main window, or the dialog opened while the main window was still taking
// the gesture. The blocked window then looks active and swallows what the user types, while the
// dialog waits with a grey title bar. Whenever a blocked window is activated, the modal window
// in front is activated again, so that it and its first field take the keys.
class CModalInFront final : public QObject
{
    Q_OBJECT

public:
    explicit CModalInFront(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ActivateModalLater();

    QSet<const QObject*> m_blocked; // the top-level widgets a modal window blocks
    bool m_activationPending = false;
};
