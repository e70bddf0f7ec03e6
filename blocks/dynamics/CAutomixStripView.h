#pragma once
#include "CAutomixMan.h"
#include "CBlockView.h"
#include "CTabViewPage.h"
#include "CValueEntryDlg.h"

#include <QMenu>
#include <QPointer>

#include <array>
#include <vector>

class CColoredButton;
class CGateGraphWnd;
class CNotifySpinButton;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;

// The pages of the automatic mixer: "Gate All", "Ducker" and "NOM" show a strip per input,
// the automix page one strip of the current input beside its gate graph. A strip holds a row
// per setting: a value chosen from a menu or typed into a dialog (with a spin beside it), an
// on/off switch, or the automix group.
class CAutomixStripView : public CBlockView
{
    Q_OBJECT

public:
    enum class Page { GateAll, Ducker, Nom, Channel };
    enum class RowKind { Menu, Dialog, Toggle, Group };

    struct Row
    {
        RowKind kind;
        CAutomixMan::Field field;
        int column; // of the manager's texts
        int y;
        const char* label;
        const char* caption;
        const char* dialogLabel;
    };

    struct Strip
    {
        QGroupBox* frame = nullptr;
        std::vector<QPushButton*> buttons; // one a row; the group row's is a CColoredButton
        std::vector<CNotifySpinButton*> spins; // nullptr where the row has none
    };

    CAutomixStripView(Page page, QWidget* parent);

    void OnInitialUpdate() override;
    CAutomixMan* Manager() const;
    const std::vector<Row>& Rows() const { return m_rows; }
    const Strip& StripAt(int index) const { return m_strips[static_cast<std::size_t>(index)]; }
    // The button of a row of a strip, found by the setting it shows.
    QPushButton* Button(int strip, CAutomixMan::Field field) const;
    CNotifySpinButton* Spin(int strip, CAutomixMan::Field field) const;
    QPushButton* AttenuationButton(int group) const;
    CNotifySpinButton* AttenuationSpin(int group) const;
    CGateGraphWnd* Graph() const { return m_graph; }
    QMenu* OpenMenu() const { return m_menu; }
    CValueEntryDlg* OpenDialog() const { return m_dialog; }
    // The gate state each lamp showed when last drawn.
    int LampState(int strip) const { return m_lamps[static_cast<std::size_t>(strip)]; }
    // Where a strip's gate lamp stands on the page's form.
    QRect LampRect(int strip) const;

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void showEvent(QShowEvent* event) override;

private:
    int ChannelOf(int strip) const;
    int RowIndex(CAutomixMan::Field field) const;
    void LayoutStrips();
    std::vector<QGroupBox*> Frames() const;
    void LayoutChannelPage();
    void LayoutLabels(int x, const std::vector<int>& ys);
    void CreateAttenuations();
    void RefreshAll();
    void RefreshStrip(int strip);
    void RefreshAttenuations();
    void RefreshLamps();
    void DrawLamps(QPainter& painter) const;

    void OnButton(int strip, int row);
    void OnSpin(int strip, int row, int delta);
    void OnToggle(int strip, int row);
    void OnAttenuationButton(int group);
    void OnAttenuationSpin(int group, int delta);
    // After a setting changed: the gate curve follows its threshold, hysteresis and depth.
    void AfterChange(const Row& row);

    Page m_page;
    std::vector<Row> m_rows;
    QWidget* m_form;
    std::vector<Strip> m_strips;
    std::vector<QLabel*> m_labels;
    std::array<CColoredButton*, 4> m_attenuations{};
    std::array<CNotifySpinButton*, 4> m_attenuationSpins{};
    CGateGraphWnd* m_graph = nullptr;
    std::vector<int> m_lamps;
    int m_titleDrop = 0; // how far a tall face moved the controls under the channel names
    QPointer<QMenu> m_menu;
    QPointer<CValueEntryDlg> m_dialog;
};

class CAutomixAllView : public CAutomixStripView
{
    Q_OBJECT
public:
    explicit CAutomixAllView(QWidget* parent = nullptr) : CAutomixStripView(Page::GateAll, parent) {}
};

class CAutomixDucView : public CAutomixStripView
{
    Q_OBJECT
public:
    explicit CAutomixDucView(QWidget* parent = nullptr) : CAutomixStripView(Page::Ducker, parent) {}
};

class CAutomixNOMView : public CAutomixStripView
{
    Q_OBJECT
public:
    explicit CAutomixNOMView(QWidget* parent = nullptr) : CAutomixStripView(Page::Nom, parent) {}
};

class CAutomixView : public CAutomixStripView
{
    Q_OBJECT
public:
    explicit CAutomixView(QWidget* parent = nullptr) : CAutomixStripView(Page::Channel, parent) {}
};

class CAutomixAllTabView : public CTabViewPage<CAutomixAllView>
{
public:
    using CTabViewPage::CTabViewPage;
};

class CAutomixDucTabView : public CTabViewPage<CAutomixDucView>
{
public:
    using CTabViewPage::CTabViewPage;
};

class CAutomixNOMTabView : public CTabViewPage<CAutomixNOMView>
{
public:
    using CTabViewPage::CTabViewPage;
};

class CAutomixTabView : public CTabViewPage<CAutomixView>
{
public:
    using CTabViewPage::CTabViewPage;
};
