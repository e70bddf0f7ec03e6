#pragma once
#include <QWidget>

// The percentage bar of the status window: "n%" centred, the done part drawn in swapped colours.
class CPercentBar : public QWidget
{
    Q_OBJECT

public:
    explicit CPercentBar(QWidget* parent = nullptr);

    void SetRange(int range);
    void SetPos(int position);
    int GetPos() const { return m_position; }
    // The text shown: position x 100 / range (a range of 0 counts as position 0 of range 1).
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_range = 100;
    int m_position = 50;
};
