#pragma once
// The feedback suppressor's editor: the twelve filters the unit has set, on a graph or in a
// table, the DYNAMIC mode, the AUTO:DYNAMIC split, the AUTO run and the clearing of filters.
#include "CBlockView.h"

class CEQCtrl;
class CFBSMan;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

class CFBSView : public CBlockView {
    Q_OBJECT
public:
    explicit CFBSView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnManagerDestroyed() override;

    // The AUTO run: the command goes out, then a modal wait until the unit's status reads 0
    // or the user cancels (which stops the run). FALSE when it could not start.
    bool StartAutoRun();
    bool IsRunning() const { return m_running; }
    void SetTableMode(bool table);

    CEQCtrl* GetGraph() const { return m_graph; }
    QTableWidget* GetTable() const { return m_table; }
    QCheckBox* GetDynamicButton() const { return m_dynamic; }
    QComboBox* GetSplitCombo() const { return m_split; }
    QPushButton* GetStartButton() const { return m_start; }
    QPushButton* GetClearDynamicButton() const { return m_clearDynamic; }
    QPushButton* GetClearAutoButton() const { return m_clearAuto; }
    QCheckBox* GetTableButton() const { return m_tableButton; }
    QPushButton* GetScaleButton() const { return m_scale; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void FillTable();
    void ShowControlWord();
    void SetOnline(bool online);
    void UpdateStart();
    bool IsOnline() const;
    // The page's manager, through the handle the page base holds.
    CFBSMan* Fbs() const;

    CEQCtrl* m_graph = nullptr;
    QTableWidget* m_table = nullptr;
    QCheckBox* m_dynamic = nullptr;
    QComboBox* m_split = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_clearDynamic = nullptr;
    QPushButton* m_clearAuto = nullptr;
    QCheckBox* m_tableButton = nullptr;
    QPushButton* m_scale = nullptr;
    bool m_online = false;
    bool m_running = false;
};
