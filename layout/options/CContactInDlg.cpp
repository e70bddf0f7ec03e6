#include "CContactInDlg.h"

#include <QMenu>
#include <QAction>

namespace {
constexpr int kInputFunctions[] = {0, 1, 2, 4, 6}; // the input function menu's items
} // namespace

CContactInDlg::CContactInDlg(QWidget* parent) : CContactDlg(true, tr("Contact Input settings"), parent) {}

QString CContactInDlg::FunctionText(int function) const
{
    switch (function) {
    case 0: return tr("None");
    case 1: return tr("Memory");
    case 2: return tr("Volume Up");
    case 3: return tr("Volume Down");
    case 4:
    case 5: return tr("Channel On/Off");
    case 6: return tr("Line input");
    default: return QString();
    }
}

QMenu* CContactInDlg::BuildFunctionMenu(int row)
{
    if (PinOf(row) < 0)
        return nullptr;
    const int f = Function(Word(row));
    const bool volumeAllowed = VolumeAllowed(row);
    const int checked = f <= 1 ? f : (f <= 3 ? 2 : (f <= 5 ? 3 : (f == 6 ? 4 : -1)));
    const QString texts[] = {tr("&None"), tr("&Memory"), tr("&Volume Up   /  Volume Down"), tr("&Channel On/Off"),
                             tr("&Line input")};
    QMenu* menu = NewMenu();
    for (int item = 0; item < 5; ++item) {
        QAction* action = AddMenuItem(menu, texts[item], item == checked, [this, row, item] { ChooseFunction(row, item); });
        // A Volume Down pin belongs to the Volume Up pin above it.
        action->setEnabled(f != 3 && (item != 2 || volumeAllowed));
    }
    return menu;
}

void CContactInDlg::ChooseFunction(int row, int item)
{
    if (PinOf(row) < 0 || item < 0 || item >= 5)
        return;
    const int f = kInputFunctions[item];
    DWORD& word = Word(row);
    const int old = Function(word);
    // The menu offers nothing to a Volume Down pin, and Volume Up only where it may go.
    if (f == old || old == 3 || (f == 2 && !VolumeAllowed(row)))
        return;
    // A Volume Up pin's Volume Down is the next pin, on this page or the next.
    const int next = PinOf(row) + 1;
    if (old == 2 && IsPin(next)) {
        words[static_cast<std::size_t>(next)] = Make(0, 0, words[static_cast<std::size_t>(next)]);
        ShowRow(row + 1);
    }
    word = Make(f, 0, word);
    ShowRow(row);
    if (f == 2) {
        words[static_cast<std::size_t>(next)] = Make(3, 0, words[static_cast<std::size_t>(next)]);
        ShowRow(row + 1);
    }
}

bool CContactInDlg::VolumeAllowed(int row) const
{
    const int next = PinOf(row + 1);
    return next >= 0 && Function(words[static_cast<std::size_t>(next)]) != 2;
}

void CContactInDlg::SyncPartner(int row)
{
    const DWORD word = Word(row);
    const int f = Function(word);
    // The partner is the next pin of a Volume Up and the previous pin of a Volume Down, on
    // this page or a neighbouring one.
    const int step = f == 2 ? 1 : (f == 3 ? -1 : 0);
    const int partner = PinOf(row) + step;
    if (step == 0 || !IsPin(partner))
        return;
    DWORD& other = words[static_cast<std::size_t>(partner)];
    other = (other & ~0x00FF0000u) | (word & 0x00FF0000u);
    ShowRow(row + step);
}
