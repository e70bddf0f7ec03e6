#pragma once
// "Scale": the frequency range and value axis of an equaliser-family block's graphs, edited
// directly on the manager's scale settings so the graphs follow at once. Each value is a button
// that opens its value dialog, with a spin beside it that steps it. OK keeps every change; Cancel,
// Escape or closing the window puts back the scale of the moment the dialog opened.
#include "CWndMan.h"

#include <QDialog>

class CEQMan;
class CNotifySpinButton;
class QGroupBox;
class QPushButton;

class CScaleDlg : public QDialog {
    Q_OBJECT
public:
    // Button ids of the values; the spin beside each is named by its own id (GetSpin).
    enum {
        IDC_FREQ_MIN = 2432, IDC_FREQ_MAX = 2434,
        IDC_TOP = 2436, IDC_BOTTOM = 2438, IDC_STEP = 2440,
        IDC_TOP2 = 2442, IDC_BOTTOM2 = 2443, IDC_STEP2 = 2444
    };

    explicit CScaleDlg(CEQMan* manager, QWidget* parent = nullptr);
    ~CScaleDlg() override;
    // The dialog of a page, window-modal: it goes when it is closed or with its page. dual: the
    // response views' variant with a group for each of the two graphs.
    static CScaleDlg* Open(CEQMan* manager, QWidget* page, bool dual = false);

    QPushButton* GetValueButton(int id) const;
    // The spin that steps the value of button id.
    CNotifySpinButton* GetSpin(int id) const;
    QGroupBox* GetValueGroup(int graph) const;
    // A value button was clicked: its value dialog, then the clamped value is stored and shown.
    void OnValueButton(int id);
    // A step of the value's spin: up TRUE for the upper arrow.
    void OnSpin(int id, bool up);
    // The texts of a display kind: group title, dialog caption and the three labels.
    static QString GroupTitle(int kind);
    static QString DialogCaption(int kind);
    static QString ValueLabel(int kind, int which);

public slots:
    void accept() override;

protected:
    CScaleDlg(CEQMan* manager, QWidget* parent, int graphs);
    void ShowValues();

    CWndManRef<CEQMan> m_manager; // inert once the manager went; the dialog closes with its page
    int m_graphs;
    bool m_keep = false;
    QGroupBox* m_groups[2] = {};
    QPushButton* m_buttons[8] = {};
    CNotifySpinButton* m_spins[8] = {};
};

// The response views' variant: a second value group for graph 1.
class CResponseScaleDlg : public CScaleDlg {
    Q_OBJECT
public:
    explicit CResponseScaleDlg(CEQMan* manager, QWidget* parent = nullptr);
};
