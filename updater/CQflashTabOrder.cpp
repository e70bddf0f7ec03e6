#include "CQflashTabOrder.h"

#include <QVariant>
#include <QWidget>

#include <vector>

namespace {

constexpr const char* kIdProperty = "templateId";

bool TakesTab(const QWidget* control)
{
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

void CQflashTabOrder::Set(QWidget* form, std::initializer_list<std::pair<int, QWidget*>> stops)
{
    std::vector<QWidget*> order;
    for (const auto& [id, control] : stops) {
        if (!control)
            continue;
        control->setProperty(kIdProperty, id);
        if (TakesTab(control))
            order.push_back(control);
    }
    if (!form || order.empty())
        return;
    // The other controls that take the keyboard follow the listed ones.
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        bool inside = false;
        for (const QWidget* stop : order)
            inside = inside || stop == w || stop->isAncestorOf(w);
        if (form->isAncestorOf(w) && TakesTab(w) && !inside)
            order.push_back(w);
    }
    // A button box lends the keyboard to its first button from where it stands; the buttons
    // stand in the path themselves.
    for (QWidget* control : order)
        for (QWidget* w = control->parentWidget(); w && w != form; w = w->parentWidget())
            if (w->focusPolicy() == Qt::NoFocus && w->focusProxy() == control)
                w->setFocusProxy(nullptr);
    // Qt ties no widget without the keyboard: the dialog takes it for the moment its first stop
    // is tied to it.
    if (!form->focusProxy()) {
        const Qt::FocusPolicy policy = form->focusPolicy();
        form->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(form, order.front());
        form->setFocusPolicy(policy);
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

int CQflashTabOrder::IdOf(const QWidget* control)
{
    const QVariant id = control ? control->property(kIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}
