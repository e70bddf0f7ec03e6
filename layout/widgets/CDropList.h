#pragma once
#include <QComboBox>

// A closed list of an editor, whose choice goes to the unit. It takes the mouse wheel only
// while it has the keyboard (clicked or reached with Tab): a wheel turned over it on the way
// across a page scrolls the page and changes nothing on a live unit.
class CDropList : public QComboBox
{
    Q_OBJECT

public:
    explicit CDropList(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
