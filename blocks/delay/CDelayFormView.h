#pragma once
#include "CBlockView.h"
#include "DelayUnits.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <vector>

class CNotifyDragSpin;
class IDelayChannels;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// What the delay editor and the driver alignment editor share: a column per output with its
// name, its delay as a time and as a distance (buttons that open entry dialogs), a drag spin
// that steps the delay and an On/Off button; above them the step choice and the Options button
// (distance unit and air temperature). A drag of the spin makes one undo step.
class CDelayFormView : public CBlockView
{
    Q_OBJECT

public:
    struct Column
    {
        QGroupBox* box = nullptr;
        QPushButton* time = nullptr;
        QPushButton* distance = nullptr;
        CNotifyDragSpin* spin = nullptr;
        QPushButton* onOff = nullptr;
    };

    const Column& ColumnAt(int i) const { return m_columns[static_cast<std::size_t>(i)]; }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    QRadioButton* StepRadio(int index) const;
    QPushButton* OptionsButton() const { return m_options; }
    QLabel* TimeLabel() const { return m_timeLabel; }
    QLabel* DistanceLabel() const { return m_distanceLabel; }
    QLabel* OnOffLabel() const { return m_onOffLabel; }
    // The entry or options dialog that is open now (nullptr when none).
    QDialog* OpenDialog() const { return m_dialog; }

    void OnInitialUpdate() override;
    void LayoutChannels();
    void RefreshDistanceLabel();
    bool RefreshTime(int i);
    void RefreshDistance(int i);
    void RefreshOnOff(int i);

protected:
    // steps: the block's step sizes and choice, which the radio buttons show.
    CDelayFormView(QWidget* parent, int columns, DelaySteps& steps);

    // The block of the page, null once its manager went.
    IDelayChannels* Block() const;
    int ChannelCount() const;
    // After a column's time changed on screen (the response curves follow).
    virtual void AfterTimeChanged(int i) { (void)i; }
    // Whether a renamed channel (UM_NAMECHANGED's wParam) is column i's caption.
    virtual bool NameConcerns(std::intptr_t channel, int i) const = 0;
    // Whether the On/Off label is the short view's size.
    virtual QSize OnOffLabelSize() const { return QSize(96, 14); }

    void RefreshCaption(int i);
    // The width of a column's values and the distance between columns, in the program's font.
    int ValueWidth() const;
    int ColumnPitch() const;
    void RefreshColumns(bool onOff, bool presentOnly);
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    int OutputOf(int i) const;
    bool IsPresent(int i) const;
    bool CanEdit(int i) const;
    int GetDelay(int i) const;
    int GetDelayOn(int i) const;
    void SetDelay(int i, int samples);
    void SetDelayOn(int i, int on);
    int GetMinDelay(int i) const;
    int GetMaxDelay(int i) const;

    void OnTime(int i);
    void OnDistance(int i);
    void OnOnOff(int i);
    void OnSpin(int i, int steps);
    void OnOptions();
    void SetCurrentChannel(int i);

    QWidget* m_form;
    std::vector<Column> m_columns;
    std::vector<int> m_cache;
    QGroupBox* m_increments;
    QButtonGroup* m_steps;
    QPushButton* m_options;
    QLabel* m_timeLabel;
    QLabel* m_distanceLabel;
    QLabel* m_onOffLabel;
    QPointer<QDialog> m_dialog;
    DelaySteps& m_stepSizes;
};
