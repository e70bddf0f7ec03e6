/*
 * Lays out and keeps up one of the two per-channel tables of the dynamics block, as a grid of
 * twelve prebuilt columns of which the first GetChannelCount() are used. OnInitialUpdate sets the
 * top offset from the manager's side, places each column and the row labels, sizes the form and
 * refreshes. A mode change seen in AfterRefresh then shows or hides a column's controls, so each
 * table lists only channels of its own kind. Edits go to every view through the manager's
 * UM_COMPPARAMSCHANGED, which OnMessage turns back into column refreshes.
 */
#include "CDynTableView.h"
#include "EditorForm.h"

#include "CCompMan.h"
#include "CNotifySpinButton.h"
#include "UserMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kColumns = 12;
constexpr int kColumnWidth = 52;

// The y of each field's row below the table's top, -1 where the table has no such row.
constexpr int kCompressorRows[CDynFormView::kFields] = {18, 40, 69, 91, 113};
// Field 1 has no leveler row (-1), and field 4 takes y 40 here, the place the compressor table
// gives field 1; the labels ("Max Gain" at b + 40) follow the same order.
constexpr int kLevelerRows[CDynFormView::kFields] = {18, -1, 69, 91, 40};

} // namespace

CDynTableView::CDynTableView(Kind kind, QWidget* parent) : CDynFormView(parent), m_kind(kind)
{
    setObjectName(kind == Kind::Compressor ? QStringLiteral("CompAllView") : QStringLiteral("LevelerAllView"));
    for (int c = 0; c < kColumns; ++c)
        AddColumn();
}

void CDynTableView::OnInitialUpdate()
{
    CCompMan* manager = Manager();
    if (!manager)
        return;
    // On the input side the top 50 pixels hold each column's switch frame (y 1 to 41), so the
    // table below starts at 50.
    m_top = manager->IsInputSide() ? 50 : 0;
    const int count = manager->GetChannelCount();
    for (int c = 0; c < kColumns; ++c) {
        LayoutColumn(c);
        if (c >= count) {
            ShowColumnControls(c, false);
            ColumnAt(c).switchFrame->hide();
            ColumnAt(c).modeSwitch->hide();
        }
    }
    LayoutLabels(count);
    RefreshAll();
    // Width is 52 per used column plus 90 for the label strip: 8 channels give 416 + 90 = 506,
    // where the labels placed at 418 with width 88 end. Height reaches the box's bottom (b + 1 +
    // 160 for the compressor).
    Form()->setFixedSize(kColumnWidth * count + 90, m_top + (m_kind == Kind::Compressor ? 161 : 139));
    std::vector<QGroupBox*> boxes;
    for (int c = 0; c < count; ++c)
        boxes.push_back(ColumnAt(c).box);
    MakeRoomUnderTitles(Form(), boxes, m_top + kCompressorRows[0]); // both kinds start with row 0
    FitFormToTexts(Form());
}

void CDynTableView::LayoutColumn(int index)
{
    const Column& column = ColumnAt(index);
    // Columns step by 52 pixels: column 2 starts at x0 = 108, its box at 104, 50 wide.
    const int x0 = 4 + kColumnWidth * index;
    const int b = m_top;
    const bool inputSide = m_top > 0;
    column.switchFrame->setGeometry(x0 - 4, 1, 50, 40);
    column.modeSwitch->setGeometry(x0, 16, 44, 20);
    FitFontToText(column.modeSwitch);
    column.switchFrame->setVisible(inputSide);
    column.modeSwitch->setVisible(inputSide);
    const int* rows = m_kind == Kind::Compressor ? kCompressorRows : kLevelerRows;
    column.box->setGeometry(x0 - 4, b + 1, 50, m_kind == Kind::Compressor ? 160 : 138);
    for (int f = 0; f < kFields; ++f) {
        // A field with no row is placed at the table's top (the max with 0); ShowColumnControls
        // keeps such controls hidden.
        column.value[f]->setGeometry(x0, b + std::max(rows[f], 0), 32, 20);
        FitFontToText(column.value[f]);
        column.spin[f]->setGeometry(x0 + 32, b + std::max(rows[f], 0), 12, 20);
    }
    column.onOff->setGeometry(x0, b + (m_kind == Kind::Compressor ? 135 : 113), 44, 20);
}

void CDynTableView::LayoutLabels(int count)
{
    // On a later initial update the old labels are deleted first, so they do not pile up.
    for (QLabel* label : m_labels)
        delete label;
    m_labels.clear();
    const int x = kColumnWidth * count + 2;
    const int b = m_top;
    auto add = [&](const QString& text, int y) {
        auto* label = new QLabel(text, Form());
        label->setGeometry(x, y, 88, 16);
        label->show();
        m_labels.push_back(label);
    };
    if (m_top > 0)
        add(BlockName(), 19);
    if (m_kind == Kind::Compressor) {
        add(tr("Threshold (dB)"), b + 21);
        add(tr("Ratio"), b + 43);
        add(tr("Attack (ms)"), b + 72);
        add(tr("Release (ms)"), b + 94);
        add(tr("Gain (dB)"), b + 116);
        add(tr("On/Off"), b + 138);
    } else {
        add(tr("Target Level (dB)"), b + 21);
        add(tr("Max Gain (dB)"), b + 40);
        add(tr("Attack (ms)"), b + 72);
        add(tr("Release (ms)"), b + 94);
        add(tr("On/Off"), b + 116);
    }
}

bool CDynTableView::IsColumnShown(int index) const
{
    // isHidden reflects the column's own state even while the form is not on screen, which
    // isVisible would not.
    return !ColumnAt(index).box->isHidden();
}

void CDynTableView::ShowColumnControls(int index, bool shown)
{
    const Column& column = ColumnAt(index);
    column.box->setVisible(shown);
    for (int f = 0; f < kFields; ++f) {
        const bool hasRow = (m_kind == Kind::Compressor ? kCompressorRows : kLevelerRows)[f] >= 0;
        column.value[f]->setVisible(shown && hasRow);
        column.spin[f]->setVisible(shown && hasRow);
    }
    column.onOff->setVisible(shown);
}

void CDynTableView::AfterRefresh(int index, unsigned bits)
{
    if (!(bits & BitMode))
        return;
    // A column is shown when its channel's mode matches the table: in the leveler table a leveler
    // channel gives true == true.
    ShowColumnControls(index, IsLeveler(index) == (m_kind == Kind::Leveler));
    // A column shown only now may reach further than the form was fitted to.
    FitFormToTexts(Form());
}

void CDynTableView::AfterChange(int index, unsigned bits)
{
    // Every view of the block refreshes the changed fields of every channel, this one too (the
    // fields of a new mode come with the manager's own news of it).
    if (CCompMan* manager = Manager())
        manager->SendToViews(UM_COMPPARAMSCHANGED, bits, 0);
    // The gain is what the channel's response node stands for: the response views follow it.
    if (bits & BitGain)
        RefreshNodes(ChannelOf(index));
}

std::pair<QString, QString> CDynTableView::DialogTexts(Field field, bool leveler) const
{
    // In the leveler table the Threshold field holds the target level, so its dialog is named for
    // it; every other field uses the base texts.
    if (m_kind == Kind::Leveler && field == Threshold)
        return {tr("Target Level Setting"), tr("Level (dB)")};
    return CDynFormView::DialogTexts(field, leveler);
}

std::intptr_t CDynTableView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == UM_COMPPARAMSCHANGED) {
        // wParam carries the changed-field bits sent through SendToViews; each column refreshes
        // only those.
        for (int c = 0; c < ColumnCount(); ++c)
            RefreshColumn(c, static_cast<unsigned>(wParam));
        return 0;
    }
    return CDynFormView::OnMessage(message, wParam, lParam);
}
