/*
 * Contact output version of the contact dialog. Each row's function is a code from 0 to 5, named
 * by FunctionText. BuildFunctionMenu offers all six codes, and the menu's item index is the code
 * itself. ChooseFunction writes the chosen code into the row's word with Make and then redraws the
 * row.
 */
#include "CContactOutDlg.h"

#include <QMenu>
#include <QAction>

CContactOutDlg::CContactOutDlg(QWidget* parent) : CContactDlg(false, tr("Contact Output settings"), parent) {}

QString CContactOutDlg::FunctionText(int function) const
{
    switch (function) {
    case 0: return tr("Break");
    case 1: return tr("Make");
    case 2: return tr("Memory");
    case 3: return tr("Channel On/Off");
    case 4: return tr("Contact Input");
    case 5: return tr("Line input");
    default: return QString();
    }
}

QMenu* CContactOutDlg::BuildFunctionMenu(int row)
{
    // A row with no pin behind it gets no menu at all.
    if (PinOf(row) < 0)
        return nullptr;
    const int f = Function(Word(row));
    const QString texts[] = {tr("&Break"), tr("M&ake"), tr("&Memory"), tr("&Channel On/Off"), tr("C&ontact Input"),
                             tr("&Line input")};
    QMenu* menu = NewMenu();
    for (int item = 0; item < 6; ++item)
        AddMenuItem(menu, texts[item], item == f, [this, row, item] { ChooseFunction(row, item); });
    return menu;
}

void CContactOutDlg::ChooseFunction(int row, int item)
{
    if (PinOf(row) < 0 || item < 0 || item >= 6)
        return;
    DWORD& word = Word(row);
    // The word is rebuilt only when the function really changes, but the row is redrawn either
    // way.
    if (Function(word) != item)
        word = Make(item, 0, word);
    ShowRow(row);
}
