/*
 * Builds the shared contact pin dialog: eight rows of buttons and channel boxes over one page of
 * the 32 pin words, with tabs when pageCount allows more pages. Each word holds the function in
 * bits 24-31 and a parameter byte in bits 16-23, whose low nibble is a channel or line and whose
 * high nibble is a side or slot. A button click builds a fresh menu for its row; each item calls a
 * Choose method, which checks the row and function, rewrites the word and calls ShowRow, so a row
 * keeps showing its word. Pages are built on first show, and a tab change reshows every row for
 * the new page's pins. Derived classes supply the function menu, the function texts and which
 * parts a function has.
 */
#include "CContactDlg.h"

#include "CFormTabOrder.h"
#include "KeepPlace.h"
#include "Layout0853.h"
#include "OnFirstShow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr int kMemories = Layout0853::kMemories;
// Four input lines and six slots bound the line and slot menus and their Choose checks.
constexpr int kLines = 4;
constexpr int kSlots = 6;
} // namespace

CContactDlg::CContactDlg(bool input, const QString& caption, QWidget* parent)
    : QDialog(parent), m_input(input), m_tabs(new QTabBar(this))
{
    setWindowTitle(caption);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Function"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Parameter"), this), 0, 2);
    // The Control heading shows only in the input dialog; the output dialog still places its
    // control buttons in column 3 but never shows them.
    if (input)
        grid->addWidget(new QLabel(tr("Control"), this), 0, 3);
    grid->addWidget(new QLabel(tr("Position"), this), 0, 4);
    grid->addWidget(new QLabel(tr("Channel/Contact"), this), 0, 5);
    for (int r = 0; r < kRows; ++r) {
        Row& row = m_rows[static_cast<std::size_t>(r)];
        row.pin = new QLabel(this);
        row.function = new QPushButton(this);
        row.parameter = new QPushButton(this);
        row.control = new QPushButton(this);
        row.position = new QPushButton(this);
        row.group = new QGroupBox(this);
        auto* boxes = new QHBoxLayout(row.group);
        boxes->setContentsMargins(4, 2, 4, 2);
        // What a pin's function shows or hides keeps its place: nothing moves under the pointer
        // as the functions change, and channel k stands in one column in every row.
        for (int k = 0; k < kChannels; ++k) {
            auto* box = new QCheckBox(tr("Ch%1").arg(k + 1), row.group);
            row.channels[static_cast<std::size_t>(k)] = box;
            KeepPlaceWhenHidden(box);
            boxes->addWidget(box);
            // r and k are captured by value, so each box reports its own row and channel.
            connect(box, &QCheckBox::clicked, this, [this, r, k] { ChooseChannel(r, k); });
        }
        const QFontMetrics metrics(font());
        // Sized for a two-digit pin such as "Pin 88" plus 8 pixels, so the label column does not
        // widen on later pages.
        row.pin->setMinimumWidth(metrics.horizontalAdvance(tr("Pin %1").arg(88)) + 8);
        // The output dialog's control buttons never show: their column is left out.
        for (QWidget* control : {static_cast<QWidget*>(row.parameter), static_cast<QWidget*>(row.position), static_cast<QWidget*>(row.group)})
            KeepPlaceWhenHidden(control);
        if (input)
            KeepPlaceWhenHidden(row.control);
        grid->addWidget(row.pin, r + 1, 0);
        grid->addWidget(row.function, r + 1, 1);
        grid->addWidget(row.parameter, r + 1, 2);
        grid->addWidget(row.control, r + 1, 3);
        grid->addWidget(row.position, r + 1, 4);
        grid->addWidget(row.group, r + 1, 5);
        // Rows keep one height whether their channel boxes show or not.
        grid->setRowMinimumHeight(r + 1, row.group->sizeHint().height());
        // Each click builds a new menu from the row's current word, so its checks match the word;
        // Pop does nothing with a null menu.
        connect(row.function, &QPushButton::clicked, this, [this, r] { Pop(r, FunctionButton(r), BuildFunctionMenu(r)); });
        connect(row.parameter, &QPushButton::clicked, this, [this, r] { Pop(r, ParameterButton(r), BuildParameterMenu(r)); });
        connect(row.control, &QPushButton::clicked, this, [this, r] { Pop(r, ControlButton(r), BuildControlMenu(r)); });
        connect(row.position, &QPushButton::clicked, this, [this, r] { Pop(r, PositionButton(r), BuildPositionMenu(r)); });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A tab change only reshows the rows; the words of other pages stay as they were.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { ShowAll(); });
    // Room the dialog has beyond its columns goes to the channel boxes.
    grid->setColumnStretch(5, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Row by row, each row's controls as the template lists them, then the page tabs and the
    // buttons.
    std::vector<CTabStop> stops;
    for (int r = 0; r < kRows; ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r)];
        // CFormTabOrder::Set takes each control with its template number; channel boxes take 12
        // numbers a row, so row 1, channel 3 is 10100 + 12 + 3 = 10115.
        stops.push_back({2990 + r, row.pin});
        stops.push_back({2330 + r, row.function});
        stops.push_back({2360 + r, row.parameter});
        stops.push_back({2200 + r, row.control});
        stops.push_back({2208 + r, row.position});
        for (int k = 0; k < kChannels; ++k)
            stops.push_back({10100 + 12 * r + k, row.channels[static_cast<std::size_t>(k)]});
        stops.push_back({2390 + r, row.group});
    }
    stops.push_back({2989, m_tabs});
    stops.push_back({1, buttons->button(QDialogButtonBox::Ok)});
    stops.push_back({2, buttons->button(QDialogButtonBox::Cancel)});
    CFormTabOrder::Set(this, stops);
    // BuildPages waits for the first show, so a pageCount set between construction and showing is
    // used.
    OnFirstShow(this, [this] { BuildPages(); });
}

int CContactDlg::CurrentPage() const
{
    // With one page the tab index is ignored; max turns the -1 of an empty tab bar into page 0.
    return pageCount > 1 ? std::max(0, m_tabs->currentIndex()) : 0;
}

void CContactDlg::SetPage(int page)
{
    if (page >= 0 && page < m_tabs->count())
        m_tabs->setCurrentIndex(page);
}

int CContactDlg::PinOf(int row) const
{
    // For example page 2, row 3 gives pin 8 * 2 + 3 = 19; a pin of 32 or more answers -1.
    const int pin = kRows * CurrentPage() + row;
    return row >= 0 && row < kRows && pin < kPins ? pin : -1;
}

void CContactDlg::BuildPages()
{
    // Pages are held to 1 through kPins / kRows, which is 4.
    const int pages = std::clamp(pageCount, 1, kPins / kRows);
    // Old tabs go first, so a second build does not add duplicates.
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (int page = 0; page < pages; ++page)
        m_tabs->addTab(tr("Pin %1 - %2").arg(kRows * page + 1).arg(kRows * page + kRows));
    m_tabs->setVisible(pages > 1);
    FitColumns();
    // The layout applies the new column widths before the rows are shown.
    layout()->activate();
    for (const Row& row : m_rows)
        for (QWidget* control : {static_cast<QWidget*>(row.function), static_cast<QWidget*>(row.parameter),
                                 static_cast<QWidget*>(row.control), static_cast<QWidget*>(row.position),
                                 static_cast<QWidget*>(row.group)})
            control->setEnabled(true);
    ShowAll();
}

void CContactDlg::FitColumns()
{
    const QFontMetrics metrics(font());
    auto widest = [&metrics](const QStringList& texts) {
        int width = 0;
        for (const QString& text : texts)
            width = std::max(width, metrics.horizontalAdvance(text));
        // The style's least width of a button with a text.
        return std::max(80, width + 16);
    };
    QStringList functions;
    // Functions 0 to 6 are measured, so the column fits any of their texts.
    for (int f = 0; f <= 6; ++f)
        functions << FunctionText(f);
    const int function = widest(functions);
    const int parameter = widest({QString::number(88), tr("In %1").arg(8)});
    const int control = widest({tr("Make"), tr("Pulse")});
    const int position = widest({tr("Input"), tr("Output"), tr("Slot %1").arg(8)});
    for (Row& row : m_rows) {
        row.function->setMinimumWidth(function);
        row.parameter->setMinimumWidth(parameter);
        row.control->setMinimumWidth(control);
        row.position->setMinimumWidth(position);
    }
}

void CContactDlg::ShowAll()
{
    for (int r = 0; r < kRows; ++r)
        ShowRow(r);
}

void CContactDlg::ShowRow(int r)
{
    // A row beyond the last pin keeps whatever it showed.
    if (PinOf(r) < 0)
        return;
    Row& row = m_rows[static_cast<std::size_t>(r)];
    const DWORD word = words[static_cast<std::size_t>(PinOf(r))];
    const int f = Function(word);
    row.pin->setText(tr("Pin %1").arg(PinOf(r) + 1));
    row.function->setText(FunctionText(f));

    QString parameter;
    // Memory and contact parameters show 1-based, so a parameter byte of 2 shows "3"; a line shows
    // its low nibble plus one, as "In 1" to "In 4".
    if (HasMemoryParameter(f) || HasContactParameter(f))
        parameter = QString::number(Parameter(word) + 1);
    else if (HasLineParameter(f))
        parameter = tr("In %1").arg(Low(word) + 1);
    row.parameter->setText(parameter);
    row.parameter->setVisible(!parameter.isEmpty());

    // Functions 4 and 5 are the Make and Pulse forms of one function; the control button switches
    // between them, and only in the input dialog.
    const bool hasControl = m_input && (f == 4 || f == 5);
    row.control->setText(f == 5 ? tr("Pulse") : tr("Make"));
    row.control->setVisible(hasControl);

    QString position;
    // For a sided function a high nibble of 0 means input and anything else output; for a line
    // function the high nibble is the slot, shown 1-based.
    if (HasSide(f))
        position = High(word) == 0 ? tr("Input") : tr("Output");
    else if (HasLineParameter(f))
        position = tr("Slot %1").arg(High(word) + 1);
    row.position->setText(position);
    row.position->setVisible(!position.isEmpty());

    const bool channels = HasSide(f);
    row.group->setVisible(channels);
    for (int k = 0; k < kChannels; ++k) {
        QCheckBox* box = row.channels[static_cast<std::size_t>(k)];
        // Only the box of the low nibble's channel is checked, so the boxes act as a single
        // choice.
        box->setChecked(channels && k == Low(word));
        // An output side has eight channels.
        box->setVisible(channels && (k < 8 || High(word) == 0));
    }
}

QMenu* CContactDlg::NewMenu()
{
    auto* menu = new QMenu(this);
    // Each click makes a new menu; deleting it on close keeps menus from piling up on the dialog.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void CContactDlg::Pop(int row, QPushButton* button, QMenu* menu)
{
    if (!menu)
        return;
    (void)row;
    // The menu opens one pixel below the button's bottom edge.
    menu->popup(button->mapToGlobal(QPoint(0, button->height() + 1)));
}

QString CContactDlg::MenuNumber(int n)
{
    if (n < 10)
        return QStringLiteral("&%1").arg(n);
    // From ten on, the mnemonic is a letter: 10 gives "10(&A)", 12 gives "12(&C)".
    return QStringLiteral("%1(&%2)").arg(n).arg(QChar(u'A' + (n - 10)));
}

QAction* CContactDlg::AddMenuItem(QMenu* menu, const QString& text, bool checked, std::function<void()> run)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    // The menu is the connection's context, so the connection ends when the menu is deleted.
    QObject::connect(action, &QAction::triggered, menu, std::move(run));
    return action;
}

QMenu* CContactDlg::BuildParameterMenu(int row)
{
    if (PinOf(row) < 0)
        return nullptr;
    const DWORD word = Word(row);
    const int f = Function(word);
    QMenu* menu = NewMenu();
    if (HasMemoryParameter(f)) {
        for (int m = 0; m < kMemories; ++m)
            AddMenuItem(menu, tr("Memory %1").arg(MenuNumber(m + 1)), Parameter(word) == m, [this, row, m] { ChooseMemory(row, m); });
    } else if (HasContactParameter(f)) {
        // 24 contacts with more than one page, otherwise 8; ChooseContact accepts up to 24 either
        // way.
        const int contacts = pageCount > 1 ? 24 : 8;
        for (int c = 0; c < contacts; ++c)
            AddMenuItem(menu, tr("Contact Input %1").arg(MenuNumber(c + 1)), Parameter(word) == c, [this, row, c] { ChooseContact(row, c); });
    } else if (HasLineParameter(f)) {
        for (int line = 0; line < kLines; ++line)
            AddMenuItem(menu, tr("In %1").arg(MenuNumber(line + 1)), Low(word) == line, [this, row, line] { ChooseLine(row, line); });
    } else {
        // A function without a parameter gets no menu; the null answer makes Pop do nothing.
        delete menu;
        return nullptr;
    }
    return menu;
}

QMenu* CContactDlg::BuildControlMenu(int row)
{
    if (!m_input || PinOf(row) < 0)
        return nullptr;
    const int f = Function(Word(row));
    QMenu* menu = NewMenu();
    AddMenuItem(menu, tr("&Make"), f == 4, [this, row] { ChooseControl(row, 0); });
    AddMenuItem(menu, tr("&Pulse"), f == 5, [this, row] { ChooseControl(row, 1); });
    return menu;
}

QMenu* CContactDlg::BuildPositionMenu(int row)
{
    if (PinOf(row) < 0)
        return nullptr;
    const DWORD word = Word(row);
    const int f = Function(word);
    QMenu* menu = NewMenu();
    if (HasSide(f)) {
        AddMenuItem(menu, tr("&Input"), High(word) == 0, [this, row] { ChooseSide(row, 0); });
        AddMenuItem(menu, tr("&Output"), High(word) == 1, [this, row] { ChooseSide(row, 1); });
    } else if (HasLineParameter(f)) {
        for (int slot = 0; slot < kSlots; ++slot)
            AddMenuItem(menu, tr("SLOT %1").arg(MenuNumber(slot + 1)), High(word) == slot, [this, row, slot] { ChooseSlot(row, slot); });
    } else {
        delete menu;
        return nullptr;
    }
    return menu;
}

void CContactDlg::ChooseMemory(int row, int memory)
{
    if (PinOf(row) < 0 || memory < 0 || memory >= kMemories || !HasMemoryParameter(Function(Word(row))))
        return;
    // Make keeps the function and the low 16 bits and replaces the parameter byte with the memory.
    Word(row) = Make(Function(Word(row)), memory, Word(row));
    ShowRow(row);
}

void CContactDlg::ChooseContact(int row, int contact)
{
    if (PinOf(row) < 0 || contact < 0 || contact >= 24 || !HasContactParameter(Function(Word(row))))
        return;
    Word(row) = Make(Function(Word(row)), contact, Word(row));
    ShowRow(row);
}

void CContactDlg::ChooseLine(int row, int line)
{
    if (PinOf(row) < 0 || line < 0 || line >= kLines || !HasLineParameter(Function(Word(row))))
        return;
    Word(row) = (Word(row) & ~0x000F0000u) | static_cast<DWORD>(line) << 16;
    ShowRow(row);
}

void CContactDlg::ChooseControl(int row, int item)
{
    if (!m_input || PinOf(row) < 0)
        return;
    const int f = Function(Word(row));
    if (f != 4 && f != 5)
        return;
    // The parameter byte and low 16 bits stay; only the function switches between 4 and 5.
    Word(row) = Make(item == 1 ? 5 : 4, Parameter(Word(row)), Word(row));
    ShowRow(row);
}

void CContactDlg::ChooseSide(int row, int side)
{
    if (PinOf(row) < 0 || (side != 0 && side != 1) || !HasSide(Function(Word(row))))
        return;
    // The whole parameter byte is cleared, so the channel resets to 0 with the side: side 1 on
    // 0x01050000 gives 0x01100000.
    Word(row) = (Word(row) & ~0x00FF0000u) | static_cast<DWORD>(side) << 20;
    ShowRow(row);
    // SyncPartner runs after the row shows its new word.
    SyncPartner(row);
}

void CContactDlg::ChooseSlot(int row, int slot)
{
    if (PinOf(row) < 0 || slot < 0 || slot >= kSlots || !HasLineParameter(Function(Word(row))))
        return;
    // Only bits 20-23 change, so the line stays.
    Word(row) = (Word(row) & ~0x00F00000u) | static_cast<DWORD>(slot) << 20;
    ShowRow(row);
}

void CContactDlg::ChooseChannel(int row, int channel)
{
    if (PinOf(row) < 0 || channel < 0 || channel >= kChannels || !HasSide(Function(Word(row))))
        return;
    // An output side has only eight channels.
    if (High(Word(row)) != 0 && channel >= 8)
        return;
    // Only the low nibble changes, so the side stays.
    Word(row) = (Word(row) & ~0x000F0000u) | static_cast<DWORD>(channel) << 16;
    ShowRow(row);
    SyncPartner(row);
}
