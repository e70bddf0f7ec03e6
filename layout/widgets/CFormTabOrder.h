#pragma once
// The keyboard's path through a form or dialog in the order its template lists the controls.
// Qt walks the controls in the order they were created; the unit's dialogs are walked in the
// order of their templates, whatever order the code builds them in. One call per form, after
// its controls exist, says the template's order: Tab then walks the listed controls that take
// the keyboard in that order, starting at the first, and after them any other control of the
// form that takes the keyboard, in the order it had.
#include <initializer_list>
#include <vector>

class QWidget;

// A control of a template: its identifier there and the widget that stands for it.
struct CTabStop
{
    int id;
    QWidget* control;
};

class CFormTabOrder
{
public:
    // Orders the controls of form as listed. A control that takes no keyboard (a label) or is
    // null may be listed; it is passed over. Each listed control carries its template id, which
    // IdOf reads back.
    static void Set(QWidget* form, std::initializer_list<CTabStop> stops);
    // The same for a list built at run time (strips of channels, rows of a table).
    static void Set(QWidget* form, const std::vector<CTabStop>& stops);
    // The template id of a control listed in a form's order, or -1. A control that takes the
    // keyboard for a listed one (its focus proxy: the view a list shows) reads that one's id.
    static int IdOf(const QWidget* control);
};
