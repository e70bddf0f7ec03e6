#include "CFormTabOrder.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

constexpr const char* kIdProperty = "templateId";

bool TakesTab(const QWidget* control)
{
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

bool InsideOneOf(const QWidget* control, const std::vector<QWidget*>& stops)
{
    return std::any_of(stops.begin(), stops.end(), [control](const QWidget* stop) {
        return stop == control || stop->isAncestorOf(control);
    });
}

// The controls of the form that take the keyboard and are not listed (nor inside one listed),
// in the order of the form's focus chain.
std::vector<QWidget*> UnlistedOf(QWidget* form, const std::vector<QWidget*>& stops)
{
    std::vector<QWidget*> rest;
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && TakesTab(w) && !InsideOneOf(w, stops) && !InsideOneOf(w, rest))
            rest.push_back(w);
    return rest;
}

} // namespace

void CFormTabOrder::Set(QWidget* form, std::initializer_list<CTabStop> stops)
{
    Set(form, std::vector<CTabStop>(stops));
}

void CFormTabOrder::Set(QWidget* form, const std::vector<CTabStop>& stops)
{
    std::vector<QWidget*> order;
    for (const CTabStop& stop : stops) {
        if (!stop.control)
            continue;
        stop.control->setProperty(kIdProperty, stop.id);
        if (TakesTab(stop.control))
            order.push_back(stop.control);
    }
    if (!form || order.empty())
        return;
    // Qt's setTabOrder takes no control without the keyboard, so the first stop cannot be tied
    // to the form itself: every other control that takes the keyboard moves behind the listed
    // ones instead, which leaves the first listed stop the form's first.
    const std::vector<QWidget*> rest = UnlistedOf(form, order);
    order.insert(order.end(), rest.begin(), rest.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

int CFormTabOrder::IdOf(const QWidget* control)
{
    const QVariant id = control ? control->property(kIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}
