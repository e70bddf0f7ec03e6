#pragma once
// The keyboard's path through one of the updater's dialogs in the order its template lists the
// controls, whatever order the code builds them in (Qt walks them in the order they were
// created). The control program has the same helper; the updater shares no library with it.
#include <initializer_list>
#include <utility>

class QWidget;

class CQflashTabOrder
{
public:
    // Tab walks the listed controls that take the keyboard in the order given, starting at the
    // first, then any other control of the form that takes it. Each listed control carries its
    // template id, which IdOf reads back (-1 for a control not listed).
    static void Set(QWidget* form, std::initializer_list<std::pair<int, QWidget*>> stops);
    static int IdOf(const QWidget* control);
};
