#pragma once
#include <QObject>

class QWidget;

// Keeps the titles of dialogs and message boxes whole: a window narrower than its title (with
// room for the title bar's icon and buttons) is widened, so the window manager never has to
// cut the title. Installed once on the application.
class CWholeTitleFilter final : public QObject
{
    Q_OBJECT

public:
    explicit CWholeTitleFilter(QObject* parent = nullptr) : QObject(parent) {}

    // The width a window needs for its whole title.
    static int TitleWidth(const QWidget* window);
    // Widens the window when it is narrower than that.
    static void Widen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
