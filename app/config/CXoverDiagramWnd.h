#pragma once
#include <QPointer>
#include <QWidget>

#include <array>

// The small picture of the crossover pages: a row per output, a bracket per group and an
// icon per output for high-pass, low-pass or band.
class CXoverDiagramWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CXoverDiagramWnd(QWidget* parent = nullptr);

    void SetOutputCount(int n) { m_outputCount = n; }
    void SetCombination(const int drawn[8]);
    void SetSlopes(const int hpf12[8], const int lpf12[8], const int hpf24[8], const int lpf24[8]);

    // The combination as drawn: the group size at each group's first output, 0 elsewhere.
    static void ToDrawn(const int combination[8], int count, int drawn[8]);

    // The picture draws output i's row at the middle of the page's row of controls for it (row,
    // a control as high as the row), as the page's face lays the rows out. The rows it is not
    // given lie 26 pixels apart.
    void FollowRow(int i, QWidget* row);

    QSize sizeHint() const override { return QSize(60, 255); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The middle of output i's row, in the picture's pixels.
    int RowMiddle(int i) const;

    std::array<QPointer<QWidget>, 8> m_rows;
    int m_outputCount = 10;
    int m_drawn[8] = {};
    int m_hpf24[8] = {};
    int m_lpf24[8] = {};
    int m_hpf12[8] = {};
    int m_lpf12[8] = {};
};
