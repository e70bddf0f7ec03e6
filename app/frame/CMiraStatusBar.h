#pragma once
#include "ILampDisplay.h"

#include <QStatusBar>

class QLabel;
class CCommLampPane;
class CMiraDoc;

// The status bar: the message pane, "User" (administrator or operator), "Edit" (greyed
// unless the edit data is edited) and the link-activity lamp ("Comm", 40 pixels).
class CMiraStatusBar : public QStatusBar, public ILampDisplay
{
    Q_OBJECT

public:
    explicit CMiraStatusBar(QWidget* parent = nullptr);

    void SetDocument(CMiraDoc* document);
    // Follows the document's user level and edited state.
    void UpdatePanes();

    // ILampDisplay: repaint the lamp pane.
    int RefreshLamp() override;

    QString UserPaneText() const;
    bool IsEditPaneEnabled() const;
    // The lamp image now shown: 0 no link, 1 idle, 2 receiving, 3 sending, 4 both.
    int LampImage() const;

private:
    CMiraDoc* m_document = nullptr;
    QLabel* m_userPane;
    QLabel* m_editPane;
    CCommLampPane* m_lampPane;
};
