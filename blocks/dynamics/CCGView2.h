#pragma once
#include "CDynFormView.h"
#include "CTabViewPage.h"

class CDynGraphWnd;
class QLabel;

// The editor of the manager's current channel: its characteristic on the dynamics graph, the
// meters beside it, and the fields of its mode (a leveler shows target level and maximum gain
// and no ratio). The block's first page.
class CCGView2 : public CDynFormView
{
    Q_OBJECT

public:
    explicit CCGView2(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    CDynGraphWnd* Graph() const { return m_graph; }
    QLabel* RowLabel(int row) const { return m_rowLabels[static_cast<std::size_t>(row)]; }

protected:
    int ChannelOf(int column) const override;
    void AfterChange(int column, unsigned bits) override;
    bool GroupsSpinSteps() const override { return true; }
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void RefreshAll() override;
    void showEvent(QShowEvent* event) override;

private:
    void LayoutForMode();
    void SetKeyboardOrder(bool leveler);
    void UpdateCurve();

    CDynGraphWnd* m_graph;
    QLabel* m_modeLabel;
    std::array<QLabel*, 6> m_rowLabels{};
    int m_top = 0;
};

class CCGTabView2 : public CTabViewPage<CCGView2>
{
public:
    using CTabViewPage::CTabViewPage;
};
