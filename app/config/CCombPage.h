#pragma once
#include "CWizardPage.h"

class CXoverDiagramWnd;
class QButtonGroup;
class QLabel;
class QRadioButton;

// Second page of the configuration sheet: each output None, Single or a member of a 2-, 3-
// or 4-way group of consecutive outputs.
class CCombPage : public CWizardPage
{
    Q_OBJECT

public:
    explicit CCombPage(CConfigSheet* sheet);

    void SetOutputCount(int n);
    void SetAnalogFlags(const int analog[8]);
    void SetCrossoverMode() { m_crossoverMode = 1; }

    void OnSetActive() override;
    int OnWizardNext() override;
    bool OnWizardFinish() override;
    QString Title() const override;

    // The radio of row r, column c (0 None, 1 Single, 2-4 ways), as the user clicks it.
    void OnChoice(int row, int column);
    QRadioButton* Radio(int row, int column) const { return m_radios[row][column]; }
    CXoverDiagramWnd* Diagram() const { return m_diagram; }
    bool AllNone() const;

    int m_outputCount = 8;
    int m_crossoverMode = 0;
    int m_analog[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int m_combination[8] = {};
    int m_unlinked[8] = {1, 1, 1, 1, 1, 1, 1, 1};

private:
    void ShowRows();
    void CheckRows();
    void CheckRow(int row);
    void UpdateEnabling();
    void DisableLinkedPairs();
    void UpdateWizardButtons();
    void UpdateDiagram();

    CXoverDiagramWnd* m_diagram;
    QLabel* m_rowLabels[8];
    QRadioButton* m_radios[8][5];
    QButtonGroup* m_groups[8];
};
