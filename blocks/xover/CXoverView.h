#pragma once
// The editor of one crossover group: every way on one graph (or, switched by "Table", a table
// with a row per band edge and gain), and the controls of the selected edge (type, frequency,
// Q, Q2) or gain (gain, polarity). Every edit goes through the point to the manager and the store.
#include "CBlockView.h"

#include <QMenu>
#include <QPointer>
#include <vector>

class CGraphPoint;
class CXoverGraphCtrl;
class CXoverGraphPlot;
class CXoverMan;
class CXoverTableList;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

class CXoverView : public CBlockView {
    Q_OBJECT
public:
    // Menus the view opens on the current point.
    enum MenuKind { MENU_TYPE = 0, MENU_Q, MENU_Q2, MENU_POLARITY };

    explicit CXoverView(QWidget* parent = nullptr);
    ~CXoverView() override;

    void OnInitialUpdate() override;
    void OnManagerDestroyed() override;

    virtual void SetManager(CXoverMan* manager);
    // Table mode: the point of the current row; else the graph's selected point.
    virtual CGraphPoint* GetCurrentPoint();
    // The band edges and gains of every way in table order.
    std::vector<CGraphPoint*> GetTablePoints() const;
    // The block may be edited: its first point passes the unit's protection check.
    bool CanEditBlock() const;

    void RefreshAll(CGraphPoint* point);
    void RefreshTable();
    void OnGraphNotify(int code, CGraphPoint* point);
    void OnCommand(int id);
    // Opens a menu of the current point at a global position; its command comes back through
    // OnCommand. False when no menu opens.
    bool ShowMenu(int kind, const QPoint& globalPos);
    QMenu* GetOpenMenu() const { return m_menu; }
    void SetTableMode(bool table);
    bool IsTableMode() const { return m_tableMode; }
    // One press of a spin arrow: what 0 frequency or 1 gain.
    void Spin(int what, bool up);
    void SpinReleased();

    CXoverGraphCtrl* GetGraph() const { return m_graph; }
    CXoverGraphPlot* GetPlot() const;
    CXoverTableList* GetTable() const { return m_table; }
    QPushButton* GetTypeButton() const { return m_type; }
    QPushButton* GetFrequencyButton() const { return m_frequency; }
    QPushButton* GetGainButton() const { return m_gain; }
    QPushButton* GetQButton() const { return m_q; }
    QPushButton* GetQ2Button() const { return m_q2; }
    QCheckBox* GetPolarityButton() const { return m_polarity; }
    QCheckBox* GetTableButton() const { return m_tableButton; }
    QCheckBox* GetResponseButton() const { return m_response; }
    QPushButton* GetScaleButton() const { return m_scale; }
    CXoverMan* GetXoverMan() const { return m_xover; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void BuildControls(QWidget* form);
    void SelectRow(CGraphPoint* point);
    void ReloadPoints();
    void OnFrequencyButton();
    void OnGainButton();
    void OnPolarityButton();
    void OnScaleButton();
    void OnTableCellClicked(int row, int column);
    void OnTableCurrentChanged(int row);
    bool BeginCellEdit(int row, int column, QString* text);
    void EndCellEdit(int row, int column, const QString& text);
    void FollowResponseBar();
    void AfterEdit(CGraphPoint* point);

    CXoverMan* m_xover = nullptr;
    CXoverGraphCtrl* m_graph = nullptr;
    CXoverTableList* m_table = nullptr;
    QPushButton* m_type = nullptr;
    QPushButton* m_frequency = nullptr;
    QPushButton* m_gain = nullptr;
    QPushButton* m_q = nullptr;
    QPushButton* m_q2 = nullptr;
    QCheckBox* m_polarity = nullptr;
    QCheckBox* m_tableButton = nullptr;
    QCheckBox* m_response = nullptr;
    QPushButton* m_scale = nullptr;
    QWidget* m_frequencySpin = nullptr;
    QWidget* m_gainSpin = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    QLabel* m_gainLabel = nullptr;
    QLabel* m_qLabel = nullptr;
    QLabel* m_q2Label = nullptr;
    QLabel* m_polarityLabel = nullptr;
    QPointer<QMenu> m_menu;
    int m_currentRow = -1;
    bool m_tableMode = false;
    bool m_refreshing = false;
};
