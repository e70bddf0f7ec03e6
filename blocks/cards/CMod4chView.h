#pragma once
#include "CModCardView.h"
#include "CTabViewPage.h"

class CLineSelectBox;
class CMod4chMan;
class QComboBox;

// The line-select card: which of its four lines are in use and whether they are mixed
// (MIX ALL) or one is selected (SELECT).
class CMod4chView : public CModCardView
{
    Q_OBJECT

public:
    explicit CMod4chView(QWidget* parent = nullptr);
    void OnInitialUpdate() override;

    CLineSelectBox* LineBox() const { return m_lines; }
    QComboBox* ModeList() const { return m_mode; }

protected:
    // The digital line-select card adds the status of its inputs and has no mode to choose.
    CMod4chView(QWidget* parent, bool digital);
    CMod4chMan* Manager() const;
    void ShowMode();
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void OnMode();

    CLineSelectBox* m_lines;
    QComboBox* m_mode;
    bool m_digital;
    bool m_attached = false;
};

class CMod4chTabView : public CTabViewPage<CMod4chView>
{
public:
    using CTabViewPage::CTabViewPage;
};
