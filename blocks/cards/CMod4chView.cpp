/*
 * Lays out the line-select card and keeps its mode list and line box in step with the manager. The
 * protected constructor builds either the analogue layout, with the mode list beside the box, or
 * the digital one, with input status rows and a hidden, disabled mode list. OnInitialUpdate
 * attaches the manager to the line box once. ShowMode copies the stored mode into the list, and
 * OnMode writes the user's choice and then shows the stored mode again, so a refused change snaps
 * back.
 */
#include "CMod4chView.h"

#include "CDropList.h"
#include "CFormTabOrder.h"
#include "CLineSelectBox.h"
#include "CMod4chMan.h"
#include "UserMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {
constexpr int kStatusCaptionWidth = 100;
constexpr int kModeListWidth = 100;
}

CMod4chView::CMod4chView(QWidget* parent) : CMod4chView(parent, false) {}

CMod4chView::CMod4chView(QWidget* parent, bool digital)
    : CModCardView(parent), m_lines(new CLineSelectBox(Form())), m_mode(new CDropList(Form())), m_digital(digital)
{
    m_mode->addItems({tr("MIX ALL mode"), tr("SELECT mode")});
    connect(m_mode, &QComboBox::activated, this, [this] { OnMode(); });
    // A double click that changed the lines is announced to every view of the document.
    connect(m_lines, &CLineSelectBox::linesChanged, this, [this] {
        if (CMod4chMan* manager = Manager())
            manager->SendToDocViews(UM_PARAMETERSCHANGED, 0, 0);
    });
    QRect box;
    if (digital) {
        CreateInputBoxes(kStatusCaptionWidth);
        CreateStatusPart(10, 10);
        // The digital layout puts the line box at x 380, to the right of the two status columns.
        box = QRect(QPoint(380, 40), m_lines->sizeHint());
        m_mode->hide();
        m_mode->setEnabled(false);
        AddLabel(tr("Line Select"), QRect(box.left() + 3, box.top() - 15, box.width(), 15));
        SetFormSize(500, 200);
    } else {
        box = QRect(QPoint(40, 40), m_lines->sizeHint());
        const int beside = box.x() + box.width() + 10; // 10 pixels right of the box's right edge
        AddLabel(tr("Line Select"), QRect(box.left() + 3, box.top() - 15, box.width(), 15));
        AddLabel(tr("Mode Select"), QRect(beside, box.top() - 15, 100, 15));
        SetFormSize(302, 206);
    }
    m_lines->setGeometry(box);
    // Line numbers 1 to 4 stand 18 pixels left of the box, stepped 18 pixels apart like the boxes
    // themselves.
    for (int k = 0; k < CLineSelectBox::kLines; ++k)
        AddLabel(QString::number(k + 1), QRect(box.left() - 18, box.top() + 13 + 18 * k, 10, 18));
    // 100 pixels held "MIX ALL mode" in the face the page was drawn for; wider where this face
    // needs it, so the closed list shows its whole text.
    m_mode->setGeometry(box.x() + box.width() + 10, box.top() + 10, std::max(kModeListWidth, m_mode->sizeHint().width()), 20);
    CFormTabOrder::Set(Form(), {{2957, m_lines}, {2523, m_mode}});
}

CMod4chMan* CMod4chView::Manager() const
{
    return dynamic_cast<CMod4chMan*>(GetManager());
}

void CMod4chView::OnInitialUpdate()
{
    // Attach resets the focus to box 0, so repeated calls would move the user's focus; the flag
    // makes the first call the only one.
    if (m_attached)
        return;
    m_attached = true;
    m_lines->Attach(Manager());
    if (m_digital) {
        RefreshCaptions();
        RefreshStatus();
    }
    ShowMode();
}

void CMod4chView::ShowMode()
{
    CMod4chMan* manager = Manager();
    if (!manager)
        return;
    // The list's signals are blocked while the stored mode is put in, so listeners don't see a
    // change.
    const QSignalBlocker quiet(m_mode);
    m_mode->setCurrentIndex(manager->GetMode(Slot(), -1));
}

void CMod4chView::OnMode()
{
    CMod4chMan* manager = Manager();
    // Only an editable slot takes the new mode; otherwise ShowMode below restores the list.
    if (manager && manager->CanEdit(Slot())) {
        manager->SetMode(Slot(), m_mode->currentIndex());
        manager->SendToDocViews(UM_MODULECONFIGCHANGED, 0, 0);
        // The line box repaints because it draws what the manager now reports.
        m_lines->update();
    }
    ShowMode();
}

std::intptr_t CMod4chView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Values changed elsewhere refresh both the mode list and the line box; every other message
    // goes to the card base.
    if (message == UM_VALUESCHANGED) {
        ShowMode();
        m_lines->update();
        return 0;
    }
    return CModCardView::OnMessage(message, wParam, lParam);
}
