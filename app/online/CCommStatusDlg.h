#pragma once
#include "ILinkPrompts.h"

#include <QDialog>

#include <functional>

class CDataMan;
class CPercentBar;
class CProfile;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Communication Status": one row per unit with a row per item under it (names and options,
// memories, edit data, current memory number), their status, direction and stamps, and the
// controls with which the user chooses the direction of transfer. The window never closes
// itself: Update and Cancel only disable themselves, and the document reads that.
class CCommStatusDlg : public QDialog, public ICommStatusDialog
{
    Q_OBJECT

public:
    // store gives the unit's parameter store, where the chosen directions are kept; unitText
    // the unit row's text.
    CCommStatusDlg(std::function<CDataMan*()> store, QString unitText, CProfile* profile, QWidget* parent = nullptr);

    // ICommStatusDialog
    BOOL Pump() override;
    BOOL IsOkEnabled() override;
    void ShowOk() override;
    BOOL IsPinned() override;
    void ShowComplete() override;
    void ShowMessage(BOOL keepList, const std::string& text) override;
    void AddUnit(int unit) override;
    using ICommStatusDialog::SetUnitState;
    void SetUnitState(int unit, int state, const SlotModules& modules) override;
    void SetUnitDirection(int unit, int direction) override;
    void ExpandUnit(int unit) override;
    void AddDataRow(int unit, int item) override;
    void SetRowDates(int unit, int item, long long pcStamp, long long unitStamp) override;
    void CompareRow(int unit, int item, long long pcStamp, long long unitStamp, int mode) override;
    void SetRowState(int unit, int item, int state) override;

    // For tests and the keyboard: choose a direction (1 PC >> Unit, 2 Unit >> PC) for a row
    // (item -1 = the unit row).
    void ChooseDirection(int item, int direction);
    QTreeWidget* Tree() const { return m_tree; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* PinButton() const { return m_pin; }
    CPercentBar* Bar() const { return m_bar; }
    QString RowText(int item, int column) const;

    static QString StatusText(int state);
    static QString DirectionText(int direction);
    static QString ItemText(int item);
    static QString StampText(long long stamp, bool pcSide);

protected:
    void reject() override;

private:
    QTreeWidgetItem* UnitRow() const;
    QTreeWidgetItem* Row(int item) const;
    void OnSelectionChanged();
    // Each column as wide as the widest text it may show in the user's language.
    void FitColumns();
    QStringList ColumnTexts(int column) const;
    int DirectionBoxWidth() const;
    void UpdateOkVisibility();
    // Error-Module: the status column widens, the date columns name the slots' sides and a row
    // per slot lists the PC's and the unit's module.
    void ListSlotModules(const SlotModules& modules);
    // The unit's text as the group box shows it: cut to pixels wide, with "..." where it is cut.
    QString UnitTextCutTo(int pixels) const;

    std::function<CDataMan*()> m_store;
    QString m_unitText;
    CProfile* m_profile;
    QTreeWidget* m_tree;
    QGroupBox* m_group;
    QRadioButton* m_toUnit;
    QRadioButton* m_toPc;
    CPercentBar* m_bar;
    QLabel* m_message;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_pin;
    int m_unitState = -1;
    bool m_slotsListed = false;
};
