#pragma once
#include "CBlockView.h"
#include "CValueEntryDlg.h"

#include <QMenu>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class CCompMan;
class CNotifySpinButton;
class QGroupBox;
class QPushButton;

// What the compressor and leveler editors share: a column of controls per channel (threshold
// or target level, ratio, attack, release, gain or maximum gain, on/off, and on the input side
// the comp/leveler switch), their texts, and what a click, a menu, a spin step and the value
// dialog do with the manager.
class CDynFormView : public CBlockView
{
    Q_OBJECT

public:
    enum Field { Threshold, Ratio, Attack, Release, Gain, kFields };
    // The refresh bits of a column, as the manager's views announce them to each other.
    enum Bits : unsigned {
        BitThreshold = 1,
        BitRatio = 2,
        BitOnOff = 4,
        BitAttack = 8,
        BitRelease = 16,
        BitGain = 32,
        BitName = 256,
        BitOnOffClicked = 512,
        BitMode = 1024,
        BitAll = 0xFFFF,
    };

    struct Column
    {
        QGroupBox* box = nullptr;
        std::array<QPushButton*, kFields> value{};
        std::array<CNotifySpinButton*, kFields> spin{};
        QPushButton* onOff = nullptr;
        QGroupBox* switchFrame = nullptr;
        QPushButton* modeSwitch = nullptr;
    };

    explicit CDynFormView(QWidget* parent = nullptr);

    // What a channel's switch says it is: the block's name in the diagram, the same in every
    // language.
    static QString ModeName(bool leveler) { return leveler ? QStringLiteral("Leveler") : QStringLiteral("Comp"); }
    // The name of the input block, over the row of switches.
    static QString BlockName() { return QStringLiteral("Comp/Leveler"); }

    CCompMan* Manager() const;
    const Column& ColumnAt(int index) const { return m_columns[static_cast<std::size_t>(index)]; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    // The value menu or dialog that is open now (nullptr when none).
    QMenu* OpenMenu() const { return m_menu; }
    CValueEntryDlg* OpenDialog() const { return m_dialog; }

protected:
    QWidget* Form() const { return m_form; }
    Column& AddColumn();
    // The channel a column edits.
    virtual int ChannelOf(int column) const = 0;
    // After a field of a column changed through its control.
    virtual void AfterChange(int column, unsigned bits) = 0;
    // Whether the steps of one spin press form one undo step.
    virtual bool GroupsSpinSteps() const { return false; }
    // Caption and label of the value dialog of a field.
    virtual std::pair<QString, QString> DialogTexts(Field field, bool leveler) const;

    void RefreshColumn(int column, unsigned bits);
    // After a column's texts were refreshed (the tables show or hide it by its mode here).
    virtual void AfterRefresh(int column, unsigned bits)
    {
        (void)column;
        (void)bits;
    }
    QString ChannelName(int channel) const;
    bool IsLeveler(int channel) const;
    // Refreshes the response curves of the channel and its linked partner after a gain change.
    void RefreshNodes(int channel);

    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void showEvent(QShowEvent* event) override;
    virtual void RefreshAll();

private:
    void OnValueButton(int column, Field field);
    void OnMenuChoice(int column, Field field, int index);
    void OnSpin(int column, Field field, int delta);
    void OnOnOff(int column);
    void OnModeSwitch(int column);
    bool SetField(int channel, Field field, int value);
    int GetField(int channel, Field field) const;
    QString FieldText(int channel, Field field) const;
    QStringList MenuTexts(Field field, bool leveler) const;

    QWidget* m_form;
    std::vector<Column> m_columns;
    QPointer<QMenu> m_menu;
    QPointer<CValueEntryDlg> m_dialog;
};
