#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class CCombPage;
class CFilterPage;
class IAppSettings;
class CUnitPage;
class CWizardPage;
class QLabel;
class QPushButton;
class QStackedWidget;

// The wizard that creates a unit or changes its configuration: unit page (modules or a unit
// template), crossover combination page and slope page. It changes nothing of the unit: the
// caller fills it, runs DoModal and, on kIdWizFinish, reads the public fields.
class CConfigSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kIdWizFinish = 12325;
    static constexpr int kIdCancel = 2;
    // Wizard button flags.
    enum { kBack = 1, kNext = 2, kFinish = 4, kDisabledFinish = 8 };

    explicit CConfigSheet(QWidget* parent = nullptr);
    ~CConfigSheet() override;

    void SetStartPage(int n);
    void SetChannelCounts(int inputs, int outputs);
    void SetUnitId(int id);
    void MarkUnitIdUsed(int index);
    void SetUnitName(const QString& name);
    void SetCardFlags(bool in34Digital, bool in56Digital, bool out78Digital, bool out910Digital, bool = false,
                      int = 0);
    void SetModuleCodes(const int codes[9]);
    void SetCombination(const int combination[8], bool alsoToPage);
    void SetOutputUnlinkedFlags(const int unlinked[8]);
    void SetSlopeGroupA(const int hpf24[8], const int lpf24[8]);
    void SetSlopeGroupB(const int hpf12[8], const int lpf12[8]);
    void SetReconfigure(bool on) { m_reconfigure = on ? 1 : 0; }
    void SetXoverChangeAllowed(bool allowed) { m_xoverChangeAllowed = allowed ? 1 : 0; }
    // The template folders the pages' browsers start in and keep (null: the current folder).
    void SetAppSettings(IAppSettings* settings) { m_appSettings = settings; }
    IAppSettings* AppSettings() const { return m_appSettings; }

    // Runs the sheet; kIdWizFinish when the user finished it, kIdCancel otherwise.
    int DoModal();

    // What the pages call.
    void SetWizardButtons(int flags);
    int WizardButtons() const { return m_buttons; }
    // The combination the combination page hands over (slopes of changed outputs reset).
    void TakeCombination(const int combination[8]);
    // Refusal of a crossover change while the unit protects its combination; `putBack`, when
    // given, sets the clicked control back before the refusal is shown.
    bool RefuseXoverChange(const std::function<void()>& putBack = {});

    // Navigation, as the buttons do it (also for tests).
    void Next();
    void Back();
    void Finish();
    CWizardPage* ActivePage() const;
    QPushButton* NextButton() const { return m_next; }
    QPushButton* BackButton() const { return m_back; }
    QPushButton* FinishButton() const { return m_finish; }
    CUnitPage* UnitPage() const { return m_unitPage; }
    CCombPage* CombPage() const { return m_combPage; }
    CFilterPage* FilterPage() const { return m_filterPage; }

    // The result, read after Finish.
    QString m_unitName;
    QString m_templatePath;
    int m_unitId = -1;
    int m_outputCount = 8;
    int m_inputCount = 12;
    int m_inputAnalog[12];
    int m_outputAnalog[8];
    int m_moduleCodes[9] = {};
    int m_lpf24[8] = {};
    int m_hpf24[8] = {};
    int m_lpf12[8] = {};
    int m_hpf12[8] = {};
    int m_combination[8] = {};
    QString m_xoverTemplates[8];
    int m_reconfigure = 0;
    int m_xoverChangeAllowed = 1;

private:
    void Activate(int index);
    void LoadCallerSlopes();
    void showEvent(QShowEvent* event) override;

    IAppSettings* m_appSettings = nullptr;
    CUnitPage* m_unitPage;
    CCombPage* m_combPage;
    CFilterPage* m_filterPage;
    std::vector<CWizardPage*> m_pages;
    QStackedWidget* m_stack;
    QLabel* m_title;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_finish;
    QPushButton* m_cancel;
    int m_current = -1;
    int m_buttons = 0;
    bool m_slopesGiven = false;
    bool m_started = false;
};
