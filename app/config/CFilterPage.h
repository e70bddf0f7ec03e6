#pragma once
#include "CWizardPage.h"

#include <QString>

class CXoverDiagramWnd;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// Third page of the configuration sheet: the high-pass and low-pass slopes (12 or 24 dB) of
// each crossover output, or a crossover template for a whole group.
class CFilterPage : public CWizardPage
{
    Q_OBJECT

public:
    enum Column { kHpf12, kHpf24, kLpf12, kLpf24 };

    explicit CFilterPage(CConfigSheet* sheet);

    void SetCombination(const int combination[8]);
    // The caller's slopes for the outputs whose combination the page already knows.
    void LoadSlopes(const int hpf12[8], const int lpf12[8], const int hpf24[8], const int lpf24[8]);
    void SetSlopeMode() { m_slopeMode = 1; }

    void OnSetActive() override;
    bool OnWizardFinish() override;
    QString Title() const override;

    void OnSlopeBox(int output, Column column);
    void OnTemplateCheck(int output);
    void OnTemplateButton(int output);
    // The template chosen for the group headed by output (as the browser hands it over).
    void SetTemplatePath(int output, const QString& path);
    bool ReadTemplateSlopes(int output);

    QCheckBox* SlopeBox(int output, Column column) const { return m_slopeBoxes[column][output]; }
    QCheckBox* TemplateBox(int output) const { return m_templateBoxes[output]; }
    QPushButton* TemplateButton(int output) const { return m_templateButtons[output]; }
    CXoverDiagramWnd* Diagram() const { return m_diagram; }

    int m_outputCount = 8;
    int m_hpf24[8] = {};
    int m_lpf24[8] = {};
    int m_hpf12[8] = {};
    int m_lpf12[8] = {};
    int m_template[8] = {};
    QString m_templatePaths[8];
    int m_slopeMode = 0;
    int m_known[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

private:
    int* Flags(Column column);
    void UpdateControls();
    void UpdateTemplateCaption(int first, int member);
    void UpdateWizardButtons();
    void UpdateDiagram();
    void CheckBoxes(int output);
    int GroupSize(int output) const;

    CXoverDiagramWnd* m_diagram;
    QLabel* m_rowLabels[8];
    QCheckBox* m_slopeBoxes[4][8];
    QCheckBox* m_templateBoxes[8];
    QPushButton* m_templateButtons[8];
    QFrame* m_separators[7];
};
