#pragma once
#include <QObject>

class QMessageBox;
class QWidget;
class QWindow;

// Keeps the titles of dialogs and message boxes whole: a dialog narrower than its title (with
// room for the title bar's icon and buttons) is widened as it is about to appear, after its own
// show has laid it out, titled and centred it, and before the window system has it. A message
// box, which sizes itself from its layout whenever it shows, gets the room in its layout instead.
// Nothing is done in answer to the window system's moves and resizes: a resize sent while the
// window manager is still taking a window in goes out with the last position the toolkit heard
// of, which may be the screen's corner, and a late notice of an early size is no size to widen
// from. Installed once on the application.
class CWholeTitleFilter final : public QObject
{
    Q_OBJECT

public:
    explicit CWholeTitleFilter(QObject* parent = nullptr) : QObject(parent) {}

    // The width a window needs for its whole title.
    static int TitleWidth(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes a dialog about to appear wide enough for its title, never smaller than its layout
    // makes it, and keeps the centre it was placed at.
    static void FitBeforeShowing(QWidget* dialog);
    static void MakeRoomForTitle(QMessageBox* box);
    static QWidget* DialogOf(const QWindow* window);
};
