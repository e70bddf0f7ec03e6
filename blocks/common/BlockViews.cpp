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
#include <QPalette>
#include <QWidget>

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

CNotifySpinButton* MakeStepSpin(QWidget* parent, const QString& name, const std::function<void(bool)>& step,
                                const std::function<void()>& released)
{
    auto* spin = new CNotifySpinButton(parent);
    spin->setObjectName(name);
    QObject::connect(spin, &CNotifySpinButton::deltaPos, spin, [step](int delta) { step(delta > 0); });
    QObject::connect(spin, &CNotifySpinButton::released, spin, [released] { released(); });
    return spin;
}
