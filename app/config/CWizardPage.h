#pragma once
#include <QWidget>

class CConfigSheet;

// One page of the configuration sheet. The sheet calls these as the user moves: a page
// answers OnWizardNext with 0 to go on (-1 stays) and OnWizardFinish with whether to end.
class CWizardPage : public QWidget
{
    Q_OBJECT

public:
    explicit CWizardPage(CConfigSheet* sheet) : m_sheet(sheet) {}

    virtual void OnInitDialog() {}
    virtual void OnSetActive() {}
    virtual int OnWizardNext() { return 0; }
    virtual bool OnWizardFinish() { return true; }
    virtual QString Title() const = 0;

protected:
    CConfigSheet* Sheet() const { return m_sheet; }

private:
    CConfigSheet* m_sheet;
};
