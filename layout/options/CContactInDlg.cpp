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
    const int next = PinOf(row + 1);
    const bool volumeAllowed = next >= 0 && Function(words[static_cast<std::size_t>(next)]) != 2;
    const int checked = f <= 1 ? f : (f <= 3 ? 2 : (f <= 5 ? 3 : (f == 6 ? 4 : -1)));
    const QString texts[] = {tr("None"), tr("Memory"), tr("Volume Up   /  Volume Down"), tr("Channel On/Off"),
                             tr("Line input")};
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
    if (f == old || old == 3)
        return;
    // Volume Up needs the next pin of the same page as its Volume Down.
    const int next = PinOf(row + 1);
    if (f == 2 && (next < 0 || Function(words[static_cast<std::size_t>(next)]) == 2))
        return;
    if (old == 2 && next >= 0) {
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

void CContactInDlg::SyncPartner(int row)
{
    const DWORD word = Word(row);
    const int f = Function(word);
    // Only a partner on the same page: the words before the first and after the last pin
    // of a page belong to no pair.
    const int partnerRow = f == 2 ? row + 1 : (f == 3 ? row - 1 : -1);
    const int partner = partnerRow >= 0 ? PinOf(partnerRow) : -1;
    if (partner < 0)
        return;
    DWORD& other = words[static_cast<std::size_t>(partner)];
    other = (other & ~0x00FF0000u) | (word & 0x00FF0000u);
    ShowRow(partnerRow);
}
