#pragma once
// The editor of one equaliser block (an input's HPF/PEQ or an output's filter bank): the graph
// with the point bar above it, or the band table in its place, and the buttons of the selected
// band (type, frequency, gain, Q, on/off), the options menu, the table switch and the response
// viewer switch. Every edit goes through the band's point to the manager and the store.
#include "CBlockView.h"

#include <QMenu>
#include <QPointer>

class CEQBandTable;
class CEQCtrl;
class CEQMan;
class CEQPointBar;
class CGraphPoint;
class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;

class CEQView : public CBlockView {
    Q_OBJECT
public:
    // Commands of the options menu.
    enum { ID_Q_VALUE = 32903, ID_Q_OCTAVE = 32904, ID_SCALE = 32906, ID_FINE_FREQUENCY = 32907, ID_FINE_GAIN = 32908 };

    explicit CEQView(QWidget* parent = nullptr);
    ~CEQView() override;

    void OnInitialUpdate() override;
    void OnManagerDestroyed() override;

    virtual void SetManager(CEQMan* manager);
    // Table mode: the band of the current row; else the graph's selected band.
    virtual CGraphPoint* GetCurrentPoint();
    // Type, frequency, gain, Q, on/off and block-on buttons for the point (or none).
    void UpdateBandControls(CGraphPoint* point);
    void RefreshTable();

    // A command of a band or options menu, on the current band.
    void OnCommand(int id);
    // The graph's and point bar's notifications.
    void OnGraphNotify(int code, CGraphPoint* point);
    void OnPointBarClicked(CGraphPoint* point);
    // Opens a band menu (0 type, 1 Q, 2 on/off, 3 options) at a global position; the menu
    // stays open without blocking and its command comes back through OnCommand.
    bool ShowMenu(int which, const QPoint& globalPos);
    QMenu* GetOpenMenu() const { return m_menu; }

    void SetTableMode(bool table);
    bool IsTableMode() const { return m_tableMode; }
    // One press of a spin arrow: what 0 frequency or 1 gain, up TRUE for the upper arrow.
    void Spin(int what, bool up);
    void SpinReleased();

    CEQCtrl* GetGraph() const { return m_graph; }
    CEQPointBar* GetPointBar() const { return m_pointBar; }
    CEQBandTable* GetTable() const { return m_table; }
    QPushButton* GetTypeButton() const { return m_type; }
    QPushButton* GetFrequencyButton() const { return m_frequency; }
    QPushButton* GetGainButton() const { return m_gain; }
    QPushButton* GetQButton() const { return m_q; }
    QCheckBox* GetOnOffButton() const { return m_onOff; }
    QCheckBox* GetTableButton() const { return m_tableButton; }
    QCheckBox* GetResponseButton() const { return m_response; }
    QPushButton* GetOptionsButton() const { return m_options; }
    CEQMan* GetEQMan() const { return m_eqManager; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // Builds the band controls beside the graph; the FBS view builds its own.
    virtual void BuildControls(QWidget* form);
    // Re-reads every band of the manager and shows it again.
    void ReloadBands();
    void SelectRow(CGraphPoint* point);
    void OnFrequencyButton();
    void OnGainButton();
    void OnOnOffButton();
    void OnTableCellClicked(int row, int column);
    void OnTableCurrentChanged(int row);
    bool BeginCellEdit(int row, int column, QString* text);
    void EndCellEdit(int row, int column, const QString& text);
    void FollowResponseBar();

    CEQMan* m_eqManager = nullptr;
    CEQCtrl* m_graph = nullptr;
    CEQPointBar* m_pointBar = nullptr;
    CEQBandTable* m_table = nullptr;
    QPushButton* m_type = nullptr;
    QPushButton* m_frequency = nullptr;
    QPushButton* m_gain = nullptr;
    QPushButton* m_q = nullptr;
    QCheckBox* m_onOff = nullptr;
    QCheckBox* m_blockOn = nullptr;
    QCheckBox* m_tableButton = nullptr;
    QCheckBox* m_response = nullptr;
    QPushButton* m_options = nullptr;
    QPointer<QMenu> m_menu;
    int m_currentRow = 0;
    bool m_tableMode = false;
    bool m_refreshing = false;
};
