#include "CMod2chView.h"

#include "CDropList.h"
#include "CMod2chMan.h"
#include "UserMessages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kCaptionWidth = 53;
constexpr int kMicPads[] = {2, 3};

} // namespace

CMod2chView::CMod2chView(QWidget* parent) : CModCardView(parent)
{
    CreateInputBoxes(kCaptionWidth);
    for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Wider than the unit's own panel so that the list texts fit the program's font.
        const int x = 39 + 112 * k;
        InputBox(k)->setGeometry(x - 4, 20, 106, 70);
        m_phantom[i] = new QPushButton(tr("Off"), Form());
        m_phantom[i]->setCheckable(true);
        m_phantom[i]->setGeometry(x, 40, 98, 20);
        connect(m_phantom[i], &QPushButton::clicked, this, [this, k] { OnPhantom(k); });
        m_pad[i] = new CDropList(Form());
        m_pad[i]->addItems({QStringLiteral("LINE  +4dB"), QStringLiteral("LINE -10dB"), QStringLiteral("MIC  -36dB"),
                            QStringLiteral("MIC  -50dB")});
        m_pad[i]->setGeometry(x, 65, 98, 20);
        connect(m_pad[i], &QComboBox::activated, this, [this, k] { OnPad(k); });
    }
    AddLabel(tr("Phantom Power"), QRect(255, 45, 120, 20));
    AddLabel(tr("PAD"), QRect(255, 69, 120, 20));
    SetFormSize(380, 206);
}

CMod2chMan* CMod2chView::Manager() const
{
    return dynamic_cast<CMod2chMan*>(GetManager());
}

void CMod2chView::OnInitialUpdate()
{
    RefreshCaptions();
    RefreshInput(0);
    RefreshInput(1);
}

void CMod2chView::RefreshInput(int k)
{
    CMod2chMan* manager = Manager();
    if (!manager)
        return;
    const auto i = static_cast<std::size_t>(k);
    const int input = InputOf(k);
    const int phantom = manager->GetPhantom(input, -1);
    m_phantom[i]->setChecked(phantom > 0);
    m_phantom[i]->setText(phantom == 1 ? tr("On") : tr("Off"));
    const int pad = manager->GetPad(input, -1);
    {
        const QSignalBlocker quiet(m_pad[i]);
        m_pad[i]->setCurrentIndex(pad >= 0 && pad < m_pad[i]->count() ? pad : -1);
    }
    // Phantom power reaches a microphone only.
    m_phantom[i]->setEnabled(pad == kMicPads[0] || pad == kMicPads[1]);
}

void CMod2chView::OnPhantom(int k)
{
    CMod2chMan* manager = Manager();
    QPushButton* button = m_phantom[static_cast<std::size_t>(k)];
    // The click flipped the button: put back what it showed, the manager stores the opposite.
    button->setChecked(!button->isChecked());
    if (!manager || !manager->CanEdit(2 * Slot()))
        return;
    manager->SetPhantomPower(InputOf(k), button->isChecked() ? 1 : 0);
    // A stereo-linked input takes its partner, the other input of the slot, along.
    RefreshInput(0);
    RefreshInput(1);
}

void CMod2chView::OnPad(int k)
{
    CMod2chMan* manager = Manager();
    if (manager && manager->CanEdit(2 * Slot()))
        manager->SetPad(InputOf(k), m_pad[static_cast<std::size_t>(k)]->currentIndex());
    // A refused change shows the stored setting again; a linked partner shows the new one.
    RefreshInput(0);
    RefreshInput(1);
}

std::intptr_t CMod2chView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == UM_GROUPCHANGED || message == UM_VALUESCHANGED) {
        RefreshInput(0);
        RefreshInput(1);
        return 0;
    }
    return CModCardView::OnMessage(message, wParam, lParam);
}
