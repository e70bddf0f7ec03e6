/*
 * Crossfade dialog with seventeen line edits, each paired with a spin button. The caller fills
 * times in tenths before running the dialog, and ShowTimes writes them into the edits on first
 * show. Text then flows back into times through textChanged for the memories and textEdited for
 * the all-memories field. m_updating stops a memory edit from recomputing the all-memories field
 * while the dialog is writing memory texts itself. OK parses the memory texts once more into
 * times.
 */
#include "CCrossfadeDlg.h"

#include "CFormTabOrder.h"
#include "CNotifySpinButton.h"
#include "OnFirstShow.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// In tenths, so each arrow press adds or removes 5.
constexpr int kStep = 5; // one arrow press: 0.5 s
} // namespace

CCrossfadeDlg::CCrossfadeDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Crossfade time settings"));
    auto* grid = new QGridLayout;
    std::vector<CTabStop> edits;
    std::vector<CTabStop> spins;
    for (int field = 0; field < kFields; ++field) {
        const QString label = field == kAllField ? tr("All Memory:") : tr("Memory %1:").arg(field + 1);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Crossfade%1").arg(1100 + field));
        // Four characters hold the widest value, "10.0", and the mixed marker "----".
        edit->setMaxLength(4);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12);
        m_edits[static_cast<std::size_t>(field)] = edit;
        // A spin steps when an arrow is pressed and repeats while it is held.
        auto* spin = new CNotifySpinButton(this);
        spin->setFixedHeight(edit->sizeHint().height());
        connect(spin, &CNotifySpinButton::deltaPos, this, [this, field](int delta) { Spin(field, delta); });
        // Memories 0-7 go in column 0, rows 0-7, and the rest in column 3, row field-8. The
        // all-memories field sits alone in column 0, row 9. For example, field 10 lands at column
        // 3, row 2.
        const int column = field < 8 ? 0 : (field < kAllField ? 3 : 0);
        const int row = field < 8 ? field : (field < kAllField ? field - 8 : 9);
        grid->addWidget(new QLabel(label, this), row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(spin, row, column + 2);
        edits.push_back({1100 + field, edit});
        spins.push_back({6012 + field, spin});
        // The all-memories field is heard only while the user types in it.
        if (field == kAllField)
            connect(edit, &QLineEdit::textEdited, this, &CCrossfadeDlg::OnAllEdited);
        else
            connect(edit, &QLineEdit::textChanged, this, [this, field] { OnMemoryEdited(field); });
    }
    // Row 8 stays empty as a gap above the all-memories field.
    grid->setRowMinimumHeight(8, 8);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCrossfadeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCrossfadeDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // The template lists every edit, then every spin beside them, then the buttons.
    edits.insert(edits.end(), spins.begin(), spins.end());
    edits.push_back({1, buttons->button(QDialogButtonBox::Ok)});
    edits.push_back({2, buttons->button(QDialogButtonBox::Cancel)});
    CFormTabOrder::Set(this, edits);
    // Texts are filled at first show rather than here, because the caller sets times after
    // construction.
    OnFirstShow(this, [this] { ShowTimes(); });
}

CCrossfadeDlg::~CCrossfadeDlg()
{
    // A field may still signal while the dialog's children are torn down; by then this
    // object is only a QDialog and must not hear it.
    for (QLineEdit* edit : m_edits)
        disconnect(edit, nullptr, this, nullptr);
}

// Clamps to 0-100, then rounds down to a multiple of 5. So 37 gives 35, 34 gives 30, -1 gives 0
// and 250 gives 100.
int CCrossfadeDlg::SnapTenths(int tenths)
{
    const int t = std::clamp(tenths, 0, 100);
    const int rest = t % 10;
    if (rest < 5)
        return t - rest;
    return t - rest + 5;
}

int CCrossfadeDlg::ParseTenths(const QString& text)
{
    // Takes only a leading number (sign, decimals, exponent) and ignores anything after it.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    // The C locale makes '.' the decimal point whatever the user's locale.
    const double seconds = QLocale::c().toDouble(match.captured(0).trimmed(), &ok);
    if (!ok || !std::isfinite(seconds))
        return 0;
    // The value is clamped to -1..101 before the int cast, so huge values cannot overflow. For
    // example, "2.7" gives 27, which snaps to 25. "1e9" ends as 100, and "-3" as 0.
    return SnapTenths(static_cast<int>(std::clamp(seconds * 10.0, -1.0, 101.0)));
}

QString CCrossfadeDlg::FormatTenths(int tenths)
{
    // -1 is the mixed all-memories value. Any other time is snapped first, so 25 reads "2.5" and
    // 100 reads "10.0".
    if (tenths == -1)
        return QStringLiteral("----");
    const int t = SnapTenths(tenths);
    return QStringLiteral("%1.%2").arg(t / 10).arg(t % 10);
}

int CCrossfadeDlg::CommonValue() const
{
    // Returns -1 as soon as any memory differs from memory 0; otherwise it returns their shared
    // time.
    for (int m = 1; m < kAllField; ++m)
        if (times[static_cast<std::size_t>(m)] != times[0])
            return -1;
    return times[0];
}

void CCrossfadeDlg::ShowText(int field, const QString& text)
{
    QLineEdit* edit = Edit(field);
    // An edit that already shows the text is left untouched, together with its cursor and
    // selection.
    if (edit->text() != text)
        edit->setText(text);
}

void CCrossfadeDlg::ShowTimes()
{
    m_updating = true;
    // The all-memories value is derived from the memories, so mixed times show "----".
    times[kAllField] = CommonValue();
    for (int field = 0; field < kFields; ++field)
        ShowText(field, FormatTenths(times[static_cast<std::size_t>(field)]));
    m_updating = false;
    // The keyboard opens in the first field with its text selected: typing replaces it.
    Edit(0)->selectAll();
}

void CCrossfadeDlg::OnMemoryEdited(int field)
{
    // The time is stored even during an update; only the recompute of the all-memories field is
    // skipped.
    times[static_cast<std::size_t>(field)] = ParseTenths(Edit(field)->text());
    if (m_updating)
        return;
    // For example, typing 3.0 in Memory 5 while the others hold 2.0 turns the all-memories field
    // to "----".
    times[kAllField] = CommonValue();
    ShowText(kAllField, FormatTenths(times[kAllField]));
}

void CCrossfadeDlg::OnAllEdited()
{
    // The field being typed in keeps its text; only the sixteen follow it.
    const QString text = Edit(kAllField)->text();
    // Text with no number gives 0, so every memory then shows "0.0".
    times[kAllField] = ParseTenths(text);
    // Without this, each memory's textChanged would recompute the common value and rewrite the
    // field being typed in.
    m_updating = true;
    for (int m = 0; m < kAllField; ++m) {
        times[static_cast<std::size_t>(m)] = times[kAllField];
        ShowText(m, FormatTenths(times[kAllField]));
    }
    m_updating = false;
}

void CCrossfadeDlg::Spin(int field, int steps)
{
    if (field < 0 || field >= kFields)
        return;
    // A mixed all-memories time (-1) moves from -1 like any other.
    int& time = times[static_cast<std::size_t>(field)];
    // For example, 95 plus one press is 100, and a further press is clamped back to 100. From -1,
    // up gives 4, which snaps to 0.
    time = SnapTenths(time + kStep * steps);
    if (field == kAllField) {
        // Memory handlers are silenced while all sixteen take the new time.
        m_updating = true;
        for (int m = 0; m < kAllField; ++m) {
            times[static_cast<std::size_t>(m)] = time;
            ShowText(m, FormatTenths(time));
        }
        m_updating = false;
    }
    ShowText(field, FormatTenths(time));
}

void CCrossfadeDlg::accept()
{
    // Only the memory texts are reread, so OK stores the snapped values of what is shown. Slot
    // kAllField is not recomputed here.
    for (int m = 0; m < kAllField; ++m)
        times[static_cast<std::size_t>(m)] = ParseTenths(Edit(m)->text());
    QDialog::accept();
}
