/*
 * Helpers shared by the response views. They convert between COLORREF and QColor, narrow push
 * buttons, give the display-kind texts and the display-kind menu, keep the folder of measured
 * files and open a colour dialog. The menu ids and ApplyDisplayCommand share kSingleFirst,
 * kDualFirst and kPairs. A single-kind id is kSingleFirst plus the kind value itself. A pair id is
 * kDualFirst plus an index into kPairs, whose entries give graph 0's kind and graph 1's kind. The
 * folder accessors default to the block profile until the application installs its own.
 */
#include "ResponseViewSupport.h"

#include "CEQMan.h"
#include "IBlockProfile.h"
#include "ScaleSettings.h"

#include <algorithm>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace {

// The ids 32890 to 32892 stand for the single kinds and 32893 to 32895 for the pairs, in the same
// order as the menu texts.
constexpr int kSingleFirst = 32890;
constexpr int kDualFirst = 32893;
// The index of a pair here is its offset from kDualFirst, and the menu lists the pairs in this
// order.
const int kPairs[3][2] = {{DISPLAY_AMPLITUDE, DISPLAY_PHASE},
                          {DISPLAY_AMPLITUDE, DISPLAY_GROUP_DELAY},
                          {DISPLAY_PHASE, DISPLAY_GROUP_DELAY}};


// Any kind other than phase or group delay reads as amplitude.
QString SingleText(int kind)
{
    switch (kind) {
    case DISPLAY_PHASE: return QCoreApplication::translate("ResponseViews", "Phase (deg.)");
    case DISPLAY_GROUP_DELAY: return QCoreApplication::translate("ResponseViews", "Group Delay (ms)");
    default: return QCoreApplication::translate("ResponseViews", "Amplitude (dB)");
    }
}

// A pair that matches no entry, such as phase on graph 0 with amplitude on graph 1, falls back to
// index 0.
int PairIndex(const CEQMan* manager)
{
    const int a = manager->GetDisplayKind(0), b = manager->GetDisplayKind(1);
    for (int i = 0; i < 3; ++i)
        if (kPairs[i][0] == a && kPairs[i][1] == b)
            return i;
    return 0;
}

}  // namespace

// The low byte is red, then green, then blue. For example, 0x00FF8000 gives red 0, green 0x80 and
// blue 0xFF.
QColor ColourOf(COLORREF colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The inverse of ColourOf; the alpha channel is dropped.
COLORREF RefOf(const QColor& colour)
{
    return static_cast<COLORREF>(colour.red()) | (static_cast<COLORREF>(colour.green()) << 8)
           | (static_cast<COLORREF>(colour.blue()) << 16);
}

void NarrowButtonToTexts(QPushButton* button, const QStringList& texts)
{
    const QFontMetrics metrics(button->font());
    int widest = 0;
    // The text is taken by value, so removing the '&' mnemonic markers leaves the caller's list
    // untouched and the markers add no width.
    for (QString text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text.remove(QLatin1Char('&'))));
    // The frame and the margins the style puts round a button's text, and some air.
    const QStyle* style = button->style();
    const int around = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                            + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
    // The widest text, plus the style's margins and frame on both sides, plus 8 pixels, becomes
    // the minimum width.
    button->setMinimumWidth(widest + around + 8);
}

QString DisplayKindText(const CEQMan* manager)
{
    if (!manager->IsDualDisplay())
        return SingleText(manager->GetDisplayKind(0));
    switch (PairIndex(manager)) {
    case 1: return QCoreApplication::translate("ResponseViews", "Ampl./G.Delay");
    case 2: return QCoreApplication::translate("ResponseViews", "Phase/G.Delay");
    default: return QCoreApplication::translate("ResponseViews", "Ampl./Phase");
    }
}

QStringList DisplayKindTexts()
{
    return {SingleText(DISPLAY_AMPLITUDE),
            SingleText(DISPLAY_PHASE),
            SingleText(DISPLAY_GROUP_DELAY),
            QCoreApplication::translate("ResponseViews", "Ampl./Phase"),
            QCoreApplication::translate("ResponseViews", "Ampl./G.Delay"),
            QCoreApplication::translate("ResponseViews", "Phase/G.Delay")};
}

QMenu* BuildDisplayKindMenu(const CEQMan* manager, QWidget* parent, std::function<void(int)> command)
{
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Without a manager, current is -1 and no entry is checked.
    const bool dual = manager && manager->IsDualDisplay();
    const QString texts[] = {
        QCoreApplication::translate("ResponseViews", "&Amplitude"),
        QCoreApplication::translate("ResponseViews", "&Phase"),
        QCoreApplication::translate("ResponseViews", "&Group Delay"),
        // The pairs share the menu with the kinds alone: each takes a letter of its own.
        QCoreApplication::translate("ResponseViews", "A&mplitude/Phase"),
        QCoreApplication::translate("ResponseViews", "Amplitude/Group &Delay"),
        QCoreApplication::translate("ResponseViews", "P&hase/Group Delay"),
    };
    // For example, a dual display of amplitude and group delay gives PairIndex 1, so 32894 is
    // checked.
    const int current = !manager ? -1 : dual ? kDualFirst + PairIndex(manager) : kSingleFirst + manager->GetDisplayKind(0);
    // Either display offers the other: a kind alone, or a pair on two graphs.
    for (int id = kSingleFirst; id < kDualFirst + 3; ++id) {
        // A separator goes in front of the first pair.
        if (id == kDualFirst)
            menu->addSeparator();
        QAction* action = menu->addAction(texts[id - kSingleFirst]);
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(id == current);
        // The menu is the connection context, so the connection ends when the menu deletes itself
        // on close. Each action keeps its own copy of command and id.
        QObject::connect(action, &QAction::triggered, menu, [command, id] { command(id); });
    }
    return menu;
}

void ApplyDisplayCommand(CEQMan* manager, int id)
{
    if (!manager)
        return;
    // A single kind turns dual display off and puts the kind on graph 0. Ids outside both ranges
    // change nothing.
    if (id >= kSingleFirst && id < kDualFirst) {
        manager->SetDualDisplay(FALSE);
        manager->SetDisplayOption(id - kSingleFirst, 0);
    } else if (id >= kDualFirst && id < kDualFirst + 3) {
        manager->SetDualDisplay(TRUE);
        manager->SetDisplayOption(kPairs[id - kDualFirst][0], 0);
        manager->SetDisplayOption(kPairs[id - kDualFirst][1], 1);
    }
}

namespace {

// Both accessors are empty until SetImportFolderAccess is called.
std::function<std::string()> g_getImportFolder;
std::function<void(const std::string&)> g_setImportFolder;

}  // namespace

void SetImportFolderAccess(std::function<std::string()> get, std::function<void(const std::string&)> set)
{
    g_getImportFolder = std::move(get);
    g_setImportFolder = std::move(set);
}

std::string GetImportFolder()
{
    if (g_getImportFolder)
        return g_getImportFolder();
    // Without an installed getter, an empty profile entry falls back to the current directory.
    const std::string folder = GetBlockProfile()->GetString("Directory", "Import Files", "");
    return folder.empty() ? QDir::currentPath().toStdString() : folder;
}

void SetImportFolder(const std::string& folder)
{
    if (g_setImportFolder) {
        g_setImportFolder(folder);
        return;
    }
    GetBlockProfile()->WriteString("Directory", "Import Files", folder);
}

void PickRowColour(QWidget* parent, COLORREF current, std::function<void(COLORREF)> chosen)
{
    // The dialog deletes itself on close. chosen runs only when a colour is accepted through
    // colorSelected, never on cancel, and only while parent exists.
    auto* dialog = new QColorDialog(ColourOf(current), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    QObject::connect(dialog, &QColorDialog::colorSelected, parent,
                     [chosen = std::move(chosen)](const QColor& colour) { chosen(RefOf(colour)); });
    dialog->open();
}
