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

// The control that takes the keyboard when it is given to control, if another.
const QWidget* DeepestProxyOf(const QWidget* control)
{
    const QWidget* proxy = control->focusProxy();
    while (proxy && proxy->focusProxy())
        proxy = proxy->focusProxy();
    return proxy;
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
    // Every other control that takes the keyboard moves behind the listed ones.
    const std::vector<QWidget*> rest = UnlistedOf(form, order);
    order.insert(order.end(), rest.begin(), rest.end());
    // A widget that takes no keyboard itself but lends it to one of these (a button box to its
    // first button) stays where it stood and would be met there too: Tab from the last stop
    // would come to that button again instead of the first stop. It lends it no more.
    for (QWidget* control : order)
        for (QWidget* w = control->parentWidget(); w && w != form; w = w->parentWidget())
            if (w->focusPolicy() == Qt::NoFocus && DeepestProxyOf(w) == control)
                w->setFocusProxy(nullptr);
    // The first stop comes right after the form itself. Qt's setTabOrder ties no widget without
    // the keyboard, so a form without it (a dialog) takes it for that moment; else a first stop
    // made after the others would follow the last one, and Tab from the dialog would skip it.
    if (!form->focusProxy()) {
        const Qt::FocusPolicy policy = form->focusPolicy();
        form->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(form, order.front());
        form->setFocusPolicy(policy);
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

int CFormTabOrder::IdOf(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant id = w->property(kIdProperty);
        if (id.isValid() && (w == control || DeepestProxyOf(w) == control))
            return id.toInt();
        if (w->isWindow())
            break;
    }
    return -1;
}
