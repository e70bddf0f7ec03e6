#pragma once
// The feedback suppressor's editor: the twelve filters the unit has set, on a graph or in a
// table, the DYNAMIC mode, the AUTO:DYNAMIC split, the AUTO run and the clearing of filters.
// It is a graph editor like the equaliser's and hears what they hear (curve colours, the
// "Table" switch, group and link changes); its filters are the unit's and are only shown.
#include "CGraphEditorView.h"

class CEQCtrl;
class CFBSMan;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

class CFBSView : public CGraphEditorView {
    Q_OBJECT
public:
    explicit CFBSView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;

    // The AUTO run: its window goes up over the disabled main window, the start goes out, and
    // the page waits until the unit's status reads 0 or the user presses the window's button
    // (which stops the run). FALSE when it could not start.
    bool StartAutoRun();
    bool IsRunning() const { return m_running; }

    // No filter is edited on this page: there is no current one and no command for one.
    CGraphPoint* GetCurrentPoint() override { return nullptr; }
    void OnCommand(int) override {}

    CEQCtrl* GetGraph() const { return m_graph; }
    QTableWidget* GetTable() const { return m_table; }
    QCheckBox* GetDynamicButton() const { return m_dynamic; }
    QComboBox* GetSplitCombo() const { return m_split; }
    QPushButton* GetStartButton() const { return m_start; }
    QPushButton* GetClearDynamicButton() const { return m_clearDynamic; }
    QPushButton* GetClearAutoButton() const { return m_clearAuto; }
    QPushButton* GetScaleButton() const { return m_scale; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void AfterSpin(CGraphPoint*) override {}
    void SelectRow(CGraphPoint*) override {}
    void ShowPoint(CGraphPoint*) override {}
    // The filters read again from the store and shown again.
    void Reload() override;
    void ForgetManager() override;

private:
    void FillTable();
    void ShowControlWord();
    void SetOnline(bool online);
    void UpdateStart();
    bool IsOnline() const;
    // The window the page lives in, which the AUTO run disables.
    QWidget* MainWindow();
    // The page's manager, through the handle the page base holds.
    CFBSMan* Fbs() const;

    CEQCtrl* m_graph = nullptr;
    QTableWidget* m_table = nullptr;
    QCheckBox* m_dynamic = nullptr;
    QComboBox* m_split = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_clearDynamic = nullptr;
    QPushButton* m_clearAuto = nullptr;
    QPushButton* m_scale = nullptr;
    bool m_online = false;
    bool m_running = false;
};
