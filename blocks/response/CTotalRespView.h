#pragma once
// "Output Response": for every output, the response of the whole path from a chosen input
// (directly or through the microphone bus) to the output, on one graph or two.
#include "CBlockView.h"

class CColorSwatchButton;
class CResponseGraphWnd;
class CTotalRespMan;
class QLabel;
class QMenu;
class QPushButton;

class CTotalRespView : public CBlockView {
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    enum { ID_SOURCE_OFF = 33250, ID_SOURCE_INPUT = 33251, ID_SOURCE_MICBUS = 33263 };

    explicit CTotalRespView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnManagerDestroyed() override;

    QMenu* OpenTypeMenu();
    QMenu* OpenSourceMenu(int row);
    // A source command (33250-33274) for the row's output.
    void OnSourceCommand(int row, int id);
    void OnDisplayCommand(int id);

    CResponseGraphWnd* GetGraphWnd(int i) const { return m_graphs[i]; }
    QPushButton* GetTypeButton() const { return m_type; }
    QPushButton* GetSourceButton(int row) const { return m_sources[row]; }
    QLabel* GetLabel(int row) const { return m_labels[row]; }
    CColorSwatchButton* GetSwatch(int row) const { return m_swatches[row]; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void ShowSourceText(int row);
    void ShowNames();
    void ShowSwatch(int row);
    void PickColour(int row);
    void LayoutGraphs();

    CTotalRespMan* m_total = nullptr;
    CResponseGraphWnd* m_graphs[2] = {};
    QPushButton* m_type = nullptr;
    QPushButton* m_scale = nullptr;
    QLabel* m_labels[kRows] = {};
    QPushButton* m_sources[kRows] = {};
    CColorSwatchButton* m_swatches[kRows] = {};
};
