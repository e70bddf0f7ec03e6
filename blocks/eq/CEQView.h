#pragma once
// The editor of one equaliser block (an input's HPF/PEQ or an output's filter bank): the graph
// with the point bar above it, or the band table in its place, and the buttons of the selected
// band (type, frequency, gain, Q, on/off), the options menu, the table switch and the response
// viewer switch. Every edit goes through the band's point to the manager and the store.
#include "CGraphEditorView.h"

#include <QPointer>

class CEQBandTable;
class CEQCtrl;
class CEQMan;
class CEQPointBar;
class CGraphPoint;
class CNotifySpinButton;
class QCheckBox;
class QPushButton;

class CEQView : public CGraphEditorView {
    Q_OBJECT
public:
    // Commands of the options menu.
    enum { ID_Q_VALUE = 32903, ID_Q_OCTAVE = 32904, ID_SCALE = 32906, ID_FINE_FREQUENCY = 32907, ID_FINE_GAIN = 32908 };

    explicit CEQView(QWidget* parent = nullptr);
    ~CEQView() override;

    void OnInitialUpdate() override;

    CGraphPoint* GetCurrentPoint() override;
    // Type, frequency, gain, Q, on/off and block-on buttons for the point (or none).
    void UpdateBandControls(CGraphPoint* point);
    void RefreshTable();

    void OnCommand(int id) override;
    // The graph's and point bar's notifications.
    void OnGraphNotify(int code, CGraphPoint* point);
    void OnPointBarClicked(CGraphPoint* point);
    // Opens a band menu (0 type, 1 Q, 2 on/off, 3 options) at a global position; the menu
    // stays open without blocking and its command comes back through OnCommand.
    bool ShowMenu(int which, const QPoint& globalPos);

    CEQCtrl* GetGraph() const { return m_graph; }
    CEQPointBar* GetPointBar() const { return m_pointBar; }
    CEQBandTable* GetTable() const { return m_table; }
    QPushButton* GetTypeButton() const { return m_type; }
    QPushButton* GetFrequencyButton() const { return m_frequency; }
    QPushButton* GetGainButton() const { return m_gain; }
    QPushButton* GetQButton() const { return m_q; }
    QCheckBox* GetOnOffButton() const { return m_onOff; }
    QPushButton* GetOptionsButton() const { return m_options; }
    CEQMan* GetEQMan() const { return GraphManager(); }

protected:
    void AfterSpin(CGraphPoint* point) override;
    void SelectRow(CGraphPoint* point) override;
    void ShowPoint(CGraphPoint* point) override { UpdateBandControls(point); }
    // Re-reads every band of the manager and shows it again.
    void Reload() override;
    void ShowTable(bool table) override;
    void ForgetManager() override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void BuildControls(QWidget* form);
    // A press of the frequency (what 0) or gain (1) spin beside button.
    void SpinFrom(QPushButton* button, CNotifySpinButton* spin, int what, bool up);
    void UpdateFrequencyButton(CGraphPoint* point);
    void UpdateGainButton(CGraphPoint* point);
    void OnFrequencyButton();
    void OnGainButton();
    // After a band's value dialog: the page and its manager are still there.
    static bool StillShows(const QPointer<CEQView>& self);
    void OnOnOffButton();
    void OnTableCellClicked(int row, int column);
    void OnTableCurrentChanged(int row);
    bool BeginCellEdit(int row, int column, QString* text);
    void EndCellEdit(int row, int column, const QString& text);

    CEQCtrl* m_graph = nullptr;
    CEQPointBar* m_pointBar = nullptr;
    CEQBandTable* m_table = nullptr;
    QPushButton* m_type = nullptr;
    QPushButton* m_frequency = nullptr;
    QPushButton* m_gain = nullptr;
    CNotifySpinButton* m_frequencySpin = nullptr;
    CNotifySpinButton* m_gainSpin = nullptr;
    QPushButton* m_q = nullptr;
    QCheckBox* m_onOff = nullptr;
    QCheckBox* m_blockOn = nullptr;
    QPushButton* m_options = nullptr;
    int m_currentRow = 0;
    bool m_refreshing = false;
};
