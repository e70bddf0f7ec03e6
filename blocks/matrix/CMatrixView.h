#pragma once
#include "CBlockView.h"
#include "CTabViewPage.h"

class CCrosspointGrid;
class CFaderCtrl;
class CMatrixMan;
class CNotifySpinButton;
class QLabel;
class QPushButton;

// The matrix editor: the crosspoint grid, and the level of the selected crosspoint (fader,
// value button and spin), shown only while that crosspoint is routed; "Numerical" shows the
// grid's levels as numbers instead of icons in every matrix view of the unit.
class CMatrixView : public CBlockView
{
    Q_OBJECT

public:
    explicit CMatrixView(QWidget* parent = nullptr);
    ~CMatrixView() override;

    void OnInitialUpdate() override;

    CMatrixMan* Manager() const;
    CCrosspointGrid* Grid() const { return m_grid; }
    CFaderCtrl* Fader() const { return m_fader; }
    CNotifySpinButton* Spin() const { return m_spin; }
    QPushButton* LevelButton() const { return m_levelButton; }
    QPushButton* NumericButton() const { return m_numeric; }
    bool AreLevelControlsShown() const { return m_levelShown; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void Layout();
    void SetSelectedLevel(int dB);
    void ShowLevelText(int dB);
    void RefreshLevelControls();
    void UpdateLevelControls(bool force);
    void RefreshNodes();
    void OnCellSelected();
    void OnFaderChanging(int position);
    void OnSpin(int delta);
    void OnLevelButton();
    void OnNumeric();

    QWidget* m_form;
    CCrosspointGrid* m_grid;
    CFaderCtrl* m_fader;
    QPushButton* m_levelButton;
    CNotifySpinButton* m_spin;
    QLabel* m_label;
    QPushButton* m_numeric;
    bool m_levelShown = false;
    bool m_built = false;
};

class CMatrixTabView : public CTabViewPage<CMatrixView>
{
public:
    using CTabViewPage::CTabViewPage;
};
