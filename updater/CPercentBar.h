#pragma once
#include <QWidget>

// A progress bar that shows "n%" centred; the done part is drawn in inverted colours, and the
// text follows the inversion where the bar crosses it.
class CPercentBar : public QWidget
{
    Q_OBJECT
public:
    explicit CPercentBar(QWidget* parent = nullptr);

    void SetRange(unsigned int maximum);
    // Limited to the range.
    void SetPos(unsigned int position);
    unsigned int GetRange() const { return m_range; }
    unsigned int GetPos() const { return m_position; }
    QString Text() const;

    QSize sizeHint() const override;
    // Never lower than its text: a bar shown in a window laid out without it makes room.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned int m_range = 0;
    unsigned int m_position = 0;
};
