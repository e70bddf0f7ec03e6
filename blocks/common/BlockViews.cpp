#include "BlockViews.h"

#include "CardViews.h"
#include "DelayViews.h"
#include "DynamicsViews.h"
#include "EchoViews.h"
#include "LevelViews.h"
#include "EQViews.h"
#include "ResponseViews.h"
#include "XoverViews.h"

#include "CNotifySpinButton.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

void RegisterBlockViews()
{
    RegisterDynamicsViews();
    RegisterLevelViews();
    RegisterEQViews();
    RegisterXoverViews();
    RegisterCardViews();
    RegisterDelayViews();
    RegisterEchoViews();
    RegisterResponseViews();
}

void ApplyEditorColours(QWidget* form)
{
    QPalette colours = form->palette();
    const QColor slate(47, 79, 79);
    colours.setColor(QPalette::Window, slate);
    colours.setColor(QPalette::WindowText, Qt::white);
    form->setPalette(colours);
    form->setAutoFillBackground(true);
}

void FitFormToTexts(QWidget* form)
{
    QSize held = form->size();
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isHidden())
            continue;
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap()) {
            const int frame = label->width() - label->contentsRect().width();
            const int needed = label->fontMetrics().horizontalAdvance(label->text()) + frame;
            label->resize(std::max(label->width(), needed), label->height());
        }
        held = held.expandedTo(QSize(control->geometry().right() + 1, control->geometry().bottom() + 1));
    }
    if (held == form->size())
        return;
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(held);
    else
        form->resize(held);
}

int ButtonWidthFor(const QPushButton* button, const QString& text)
{
    // The style's frame around a button's text, measured on a button of any width.
    QStyleOptionButton probe;
    probe.initFrom(button);
    probe.rect = QRect(0, 0, 100, 20);
    const int frame = probe.rect.width() - button->style()->subElementRect(QStyle::SE_PushButtonContents, &probe, button).width();
    return button->fontMetrics().horizontalAdvance(text) + frame;
}

void FitFontToWidest(QPushButton* button, const QString& widest)
{
    constexpr int kSmallest = 8;
    QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
    button->setFont(font);
    for (int size = QFontInfo(font).pixelSize() - 1; size >= kSmallest && ButtonWidthFor(button, widest) > button->width(); --size) {
        font.setPixelSize(size);
        button->setFont(font);
    }
}

CNotifySpinButton* MakeStepSpin(QWidget* parent, const QString& name, const std::function<void(bool)>& step,
                                const std::function<void()>& released)
{
    auto* spin = new CNotifySpinButton(parent);
    spin->setObjectName(name);
    QObject::connect(spin, &CNotifySpinButton::deltaPos, spin, [step](int delta) { step(delta > 0); });
    QObject::connect(spin, &CNotifySpinButton::released, spin, [released] { released(); });
    return spin;
}
