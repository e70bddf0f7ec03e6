#pragma once
// "Output Response": for every output, the response of the whole path from a chosen input
// (directly or through the microphone bus) to the output, on one graph or two.
#include "CResponseViewBase.h"

class CColorSwatchButton;
class CTotalRespMan;
class QLabel;

class CTotalRespView : public CResponseViewBase {
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    enum { ID_SOURCE_OFF = 33250, ID_SOURCE_INPUT = 33251, ID_SOURCE_MICBUS = 33263 };

    explicit CTotalRespView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;

    // The source menu below the row's button (null while another menu of the page is open).
    QMenu* OpenSourceMenu(int row);
    // A source command (33250-33274) for the row's output.
    void OnSourceCommand(int row, int id);

    QPushButton* GetSourceButton(int row) const { return m_sources[row]; }
    QLabel* GetLabel(int row) const { return m_labels[row]; }
    CColorSwatchButton* GetSwatch(int row) const { return Swatch(row); }

protected:
    COLORREF RowColour(int row) const override;
    bool SetRowColour(int row, COLORREF colour) override;
    int RowOfCurve(int curve) const override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTotalRespMan* Total() const;
    void ShowSourceText(int row);
    void ShowName(int row);
    // The label's text whole, cut to the label's width as it is now.
    void ShowLabel(int row);
    void ShowNames();
    // The paths read their points again and are worked out anew.
    void RefreshPaths();

    QLabel* m_labels[kRows] = {};
    QString m_labelTexts[kRows];
    QPushButton* m_sources[kRows] = {};
};
