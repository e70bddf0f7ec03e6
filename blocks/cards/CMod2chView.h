#pragma once
#include "CModCardView.h"
#include "CTabViewPage.h"

#include <array>

class CMod2chMan;
class QComboBox;
class QPushButton;

// The mic/line card: phantom power and the input sensitivity (PAD) of both inputs of the slot.
// Phantom power can be switched only while the input is set to a microphone level.
class CMod2chView : public CModCardView
{
    Q_OBJECT

public:
    explicit CMod2chView(QWidget* parent = nullptr);
    void OnInitialUpdate() override;

    QPushButton* PhantomButton(int k) const { return m_phantom[static_cast<std::size_t>(k)]; }
    QComboBox* PadList(int k) const { return m_pad[static_cast<std::size_t>(k)]; }

    void RefreshInput(int k);

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    CMod2chMan* Manager() const;
    void OnPhantom(int k);
    void OnPad(int k);

    std::array<QPushButton*, 2> m_phantom{};
    std::array<QComboBox*, 2> m_pad{};
};

class CMod2chTabView : public CTabViewPage<CMod2chView>
{
public:
    using CTabViewPage::CTabViewPage;
};
