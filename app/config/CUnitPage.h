#pragma once
#include "CWizardPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// First page of the configuration sheet: the unit's name and either the module of each of
// the nine slots or the unit template the unit is built from.
class CUnitPage : public CWizardPage
{
    Q_OBJECT

public:
    explicit CUnitPage(CConfigSheet* sheet);

    // The list position of a module code in the list of a slot (0-8), and back.
    static int CodeToListIndex(int slot, int code);
    static int ListIndexToCode(int slot, int index);
    static int ListCount(int slot);

    void OnInitDialog() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    bool OnWizardFinish() override;
    QString Title() const override;

    void OnCreateNew();
    void OnCreateFromTemplate();
    void OnBrowseTemplate();
    void OnModuleChanged();
    bool IsModuleSelectionChanged() const;
    void WriteBack(CConfigSheet* sheet);
    // The chosen template, as the browser would hand it over.
    void SetTemplatePath(const QString& path);

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QRadioButton* NewRadio() const { return m_newRadio; }
    QRadioButton* TemplateRadio() const { return m_templateRadio; }
    QComboBox* ModuleList(int slot) const { return m_lists[slot]; }
    QPushButton* TemplateButton() const { return m_templateButton; }

    int m_unitIdUsed[1] = {};
    int m_reconfigure = 0;
    int m_prefilled = 0;
    int m_moduleCodes[9] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTemplateCaption(const QString& path);
    // The caption whole, and cut to the button's width as it is now.
    void SetTemplateCaptionText(const QString& caption);
    void ShowTemplateCaption();
    void UpdateTemplateButtons();

    QLineEdit* m_nameEdit;
    QRadioButton* m_newRadio;
    QRadioButton* m_templateRadio;
    QComboBox* m_lists[9];
    QPushButton* m_templateButton;
    QString m_templatePath;
    QString m_templateCaption = QStringLiteral("-----");
    int m_initialSelections[9] = {};
};
