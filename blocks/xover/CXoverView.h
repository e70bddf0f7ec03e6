#pragma once
// The editor of one crossover group: every way on one graph (or, switched by "Table", a table
// with a row per band edge and gain), and the controls of the selected edge (type, frequency,
// Q, Q2) or gain (gain, polarity). Every edit goes through the point to the manager and the store.
#include "CGraphEditorView.h"

#include <vector>

class CGraphPoint;
class CXoverGraphCtrl;
class CXoverGraphPlot;
class CXoverMan;
class CXoverTableList;
class QLabel;
class QPushButton;

class CXoverView : public CGraphEditorView {
    Q_OBJECT
public:
    // Menus the view opens on the current point.
    enum MenuKind { MENU_TYPE = 0, MENU_Q, MENU_Q2, MENU_POLARITY };

    explicit CXoverView(QWidget* parent = nullptr);
    ~CXoverView() override;

    void OnInitialUpdate() override;

    CGraphPoint* GetCurrentPoint() override;
    // The band edges and gains of every way in table order.
    std::vector<CGraphPoint*> GetTablePoints() const;
    // The block may be edited: its first point passes the unit's protection check.
    bool CanEditBlock() const;

    void RefreshAll(CGraphPoint* point);
    void RefreshTable();
    void OnGraphNotify(int code, CGraphPoint* point);
    void OnCommand(int id) override;
    // Opens a menu of the current point at a global position; its command comes back through
    // OnCommand. False when no menu opens.
    bool ShowMenu(int kind, const QPoint& globalPos);

    CXoverGraphCtrl* GetGraph() const { return m_graph; }
    CXoverGraphPlot* GetPlot() const;
    CXoverTableList* GetTable() const { return m_table; }
    QPushButton* GetTypeButton() const { return m_type; }
    QPushButton* GetFrequencyButton() const { return m_frequency; }
    QPushButton* GetGainButton() const { return m_gain; }
    QPushButton* GetQButton() const { return m_q; }
    QPushButton* GetQ2Button() const { return m_q2; }
    QPushButton* GetPolarityButton() const { return m_polarity; }
    QPushButton* GetScaleButton() const { return m_scale; }
    CXoverMan* GetXoverMan() const;

protected:
    bool CanEditPoint(CGraphPoint* point) const override;
    void AfterSpin(CGraphPoint* point) override { AfterEdit(point); }
    void SelectRow(CGraphPoint* point) override;
    void ShowPoint(CGraphPoint* point) override { RefreshAll(point); }
    void Reload() override;
    void ForgetManager() override;

private:
    void BuildControls(QWidget* form);
    void OnFrequencyButton();
    void OnGainButton();
    void OnPolarityButton();
    void OnScaleButton();
    void OnTableCellClicked(int row, int column);
    void OnTableCurrentChanged(int row);
    bool BeginCellEdit(int row, int column, QString* text);
    void EndCellEdit(int row, int column, const QString& text);
    void AfterEdit(CGraphPoint* point);

    CXoverGraphCtrl* m_graph = nullptr;
    CXoverTableList* m_table = nullptr;
    QPushButton* m_type = nullptr;
    QPushButton* m_frequency = nullptr;
    QPushButton* m_gain = nullptr;
    QPushButton* m_q = nullptr;
    QPushButton* m_q2 = nullptr;
    QPushButton* m_polarity = nullptr;
    QPushButton* m_scale = nullptr;
    QWidget* m_frequencySpin = nullptr;
    QWidget* m_gainSpin = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    QLabel* m_gainLabel = nullptr;
    QLabel* m_qLabel = nullptr;
    QLabel* m_q2Label = nullptr;
    QLabel* m_polarityLabel = nullptr;
    int m_currentRow = -1;
    bool m_refreshing = false;
};
