#pragma once
// A control that a form shows or hides by state keeps its place while hidden, as the controls of
// a dialog template do: the layout leaves its room empty instead of closing up around it, so
// nothing else moves or changes size when it comes and goes.
#include <QSizePolicy>
#include <QWidget>

inline void KeepPlaceWhenHidden(QWidget* control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}
