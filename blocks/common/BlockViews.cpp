#include "BlockViews.h"

#include "CardViews.h"
#include "DelayViews.h"
#include "DynamicsViews.h"
#include "EchoViews.h"
#include "LevelViews.h"
#include "EQViews.h"
#include "ResponseViews.h"
#include "XoverViews.h"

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
