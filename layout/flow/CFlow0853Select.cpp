// Hit tests, the selection, the keyboard walk and the opening of the selected block's editors.
#include "CFlow0853.h"

#include "CDev0853.h"
#include "Layout0853.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
bool Inside(const RECT& r, int x, int y) { return PtInRect(r, POINT{x, y}); }
// Card codes 1, 3, 9 and 10 can be selected by a click, and CardHasEditor uses the same set.
// HitTest uses the narrower set below, which leaves out code 9, so a card of code 9 can be clicked
// into the selection but is not reported as a hit.
bool IsClickableCard(int code) { return code == 1 || code == 3 || code == 9 || code == 10; }
bool IsHitCard(int code) { return code == 1 || code == 3 || code == 10; }

} // namespace

// Only the input rows are scanned here, row by row and then columns 0 to 4. The first rect that
// contains the point wins. The part written is the column index itself, which is how PartRect and
// GetBlockKind read input parts back. When nothing is hit, both outputs are left untouched.
BOOL CFlow0853::HitBlock(int x, int y, int* channel, int* part) const
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int i = 0; i < inputs; ++i) {
        for (int column = 0; column < 5; ++column) {
            if (Inside(m_inputBlocks[i][column], x, y)) {
                *channel = i;
                *part = column;
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Only slots 0 up to the smaller of inputs/2 and 6 are tested; with 8 inputs that is slots 0 to 3.
// With no unit every code stays 0, so no card qualifies. The containing slot index is written even
// when FALSE is returned; -1 is written only when no slot contains the point.
BOOL CFlow0853::HitSlot(int x, int y, int* slot, bool clickable) const
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    int codes[8] = {};
    if (m_unit)
        m_unit->GetSlotModules(codes);
    for (int k = 0; k < inputs / 2 && k < 6; ++k) {
        if (!Inside(m_slots[k], x, y))
            continue;
        *slot = k;
        return (clickable ? IsClickableCard(codes[k]) : IsHitCard(codes[k])) ? TRUE : FALSE;
    }
    *slot = -1;
    return FALSE;
}

// Used by GetSelectionRect: a selected card shows a selection frame only when this returns true.
bool CFlow0853::CardHasEditor(int slot) const
{
    int codes[8] = {};
    if (m_unit)
        m_unit->GetSlotModules(codes);
    return slot >= 0 && slot < 6 && IsClickableCard(codes[slot]);
}

// The order of priority is input blocks, then cards, then output blocks, then the matrix, effect
// and FBS, then the unit name, input names and output names. On a miss both outputs stay -1. A
// name gives part -1 with its channel, and output names are offset by kOutputNameChannel.
void CFlow0853::HitTest(int x, int y, int* channel, int* part)
{
    *channel = -1;
    *part = -1;
    if (!PtInRect(x, y))
        return;
    if (HitBlock(x, y, channel, part))
        return;
    int slot = -1;
    if (HitSlot(x, y, &slot, false)) {
        *channel = slot;
        *part = PART_SLOT;
        return;
    }
    // A point on a card that is not a hit card, such as code 9, stops here with -1 and -1 rather
    // than falling through to the output blocks.
    if (slot >= 0)
        return; // a card that is no block: nothing
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int j = 0; j < outputs; ++j) {
        for (int column = 0; column < 5; ++column) {
            if (Inside(m_outputBlocks[j][column], x, y)) {
                *channel = j;
                *part = PART_OUTPUT_FIRST + column;
                return;
            }
        }
    }
    if (Inside(m_matrix, x, y)) {
        *part = PART_MATRIX;
    } else if (Inside(m_effect, x, y)) {
        *part = PART_EFFECT;
    } else if (Inside(m_fbs, x, y)) {
        *part = PART_FBS;
    } else if (Inside(m_unitName, x, y)) {
        *channel = kUnitNameChannel;
    } else {
        for (int i = 0; i < inputs; ++i) {
            if (Inside(m_inputNames[i], x, y)) {
                *channel = i;
                return;
            }
        }
        for (int j = 0; j < outputs; ++j) {
            if (Inside(m_outputNames[j], x, y)) {
                *channel = kOutputNameChannel + j;
                return;
            }
        }
    }
}

// Any visible in-place edit is committed before the click is handled. The hit order matches
// HitTest, except that cards use the clickable set. Input and output hits also record m_lastInput
// or m_lastOutput, which the keyboard walk returns to when it crosses the matrix.
void CFlow0853::ClickAt(int x, int y)
{
    CInplaceEdit* edit = GetInplaceEdit();
    if (edit && edit->isVisible()) {
        const QString text = edit->text();
        QString applied = text;
        // The handler gets its own copy of the edit's text, and it may change that copy.
        OnInplaceEditText(&applied);
        m_channel = -1;
        edit->clear();
        edit->hide();
        // Focus goes back to the host view so that arrow and Enter keys reach the flow again.
        if (QWidget* host = GetHostView())
            host->setFocus(Qt::OtherFocusReason);
    }
    // The old highlight is invalidated before the selection changes, so it is repainted away even
    // if the click selects nothing new.
    if (IsSelected())
        InvalidateSelection();
    if (PtInRect(x, y)) {
        int channel = -1;
        int part = -1;
        int slot = -1;
        int inputs = 0;
        int outputs = 0;
        GetDrawCounts(&inputs, &outputs);
        if (HitBlock(x, y, &channel, &part)) {
            m_channel = channel;
            m_part = part;
            m_lastInput = channel;
            InvalidateSelection();
            return;
        }
        if (HitSlot(x, y, &slot, true)) {
            m_channel = slot;
            m_part = PART_SLOT;
            InvalidateSelection();
            return;
        }
        for (int j = 0; j < outputs; ++j) {
            for (int column = 0; column < 5; ++column) {
                if (Inside(m_outputBlocks[j][column], x, y)) {
                    m_channel = j;
                    m_part = PART_OUTPUT_FIRST + column;
                    m_lastOutput = j;
                    InvalidateSelection();
                    return;
                }
            }
        }
        // The members are held by reference, so the rects are read at the moment of the click.
        // Where rects overlap, the matrix wins over the effect, and the effect wins over FBS.
        const struct
        {
            const RECT& rect;
            int part;
        } singles[] = {{m_matrix, PART_MATRIX}, {m_effect, PART_EFFECT}, {m_fbs, PART_FBS}};
        for (const auto& single : singles) {
            if (Inside(single.rect, x, y)) {
                m_channel = -1;
                m_part = single.part;
                InvalidateSelection();
                return;
            }
        }
        // A name selection sets part PART_NONE and invalidates nothing, since names draw no
        // selection frame.
        auto selectName = [this](int channel) {
            m_channel = channel;
            m_part = PART_NONE;
        };
        if (Inside(m_unitName, x, y)) {
            selectName(kUnitNameChannel);
            return;
        }
        for (int i = 0; i < inputs; ++i) {
            if (Inside(m_inputNames[i], x, y)) {
                selectName(i);
                return;
            }
        }
        for (int j = 0; j < outputs; ++j) {
            if (Inside(m_outputNames[j], x, y)) {
                selectName(kOutputNameChannel + j);
                return;
            }
        }
    }
    // A point on no block (a blank slot, an output card, empty space) keeps a selected block
    // and its editors.
    if (m_part >= 0)
        return;
    // This is reached only when no block was selected before, for example after a name selection
    // or a miss outside the element. It clears the channel.
    m_channel = -1;
    InvalidateSelection();
}

// An out-of-range channel, or an unknown part, gives RECT{}, which counts as empty. A crossover
// part whose own rect is empty falls back to the block of its group head. For example, if output 3
// belongs to a group headed by output 2, this returns m_outputBlocks[2][1].
RECT CFlow0853::PartRect(int channel, int part) const
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    if (part >= PART_INPUT_FIRST && part < PART_MATRIX) {
        if (channel >= 0 && channel < inputs)
            return m_inputBlocks[channel][part];
    } else if (part == PART_MATRIX) {
        return m_matrix;
    } else if (part >= PART_OUTPUT_FIRST && part <= PART_OUTPUT_DELAY) {
        if (channel >= 0 && channel < outputs) {
            RECT r = m_outputBlocks[channel][part - PART_OUTPUT_FIRST];
            if (part == PART_OUTPUT_FIRST + 1 && IsEmptyRect(r) && m_unit) {
                const int head = m_unit->GetXoverGroupHead(channel);
                if (head >= 0 && head < outputs)
                    r = m_outputBlocks[head][1];
            }
            return r;
        }
    } else if (part == PART_EFFECT) {
        return m_effect;
    } else if (part == PART_FBS) {
        return m_fbs;
    } else if (part == PART_SLOT) {
        if (channel >= 0 && channel < 6)
            return m_slots[channel];
    }
    return RECT{};
}

// The bounds here are fixed at 12 inputs and 8 outputs, not the unit's counts, and any channel
// outside them counts as empty. The matrix, effect, FBS and slot parts are never empty.
bool CFlow0853::IsEmptyPart(int channel, int part) const
{
    if (part >= PART_INPUT_FIRST && part < PART_MATRIX)
        return channel < 0 || channel >= 12 || IsEmptyRect(m_inputBlocks[channel][part]);
    if (part >= PART_OUTPUT_FIRST && part <= PART_OUTPUT_DELAY)
        return channel < 0 || channel >= 8 || IsEmptyRect(m_outputBlocks[channel][part - PART_OUTPUT_FIRST]);
    return false;
}

// *out is written only when there is a visible selection frame. On no selection, a card without an
// editor, or an empty rect, the caller's value is left as it was.
void CFlow0853::GetSelectionRect(RECT* out)
{
    if (!out || m_part < 0)
        return;
    if (m_part == PART_SLOT && !CardHasEditor(m_channel))
        return;
    const RECT r = PartRect(m_channel, m_part);
    if (!IsEmptyRect(r))
        *out = r;
}

void CFlow0853::GetSelection(int* channel, int* part)
{
    if (channel)
        *channel = m_channel;
    if (part)
        *part = m_part;
}

// Selecting while already selected does nothing and returns 0. Selecting puts the selection on the
// matrix. Deselecting returns -1. The last rows remembered for the keyboard walk go back to 0,
// except when an already deselected element is deselected.
int CFlow0853::SetSelected(BOOL selected)
{
    const BOOL was = IsSelected();
    if (selected && was)
        return 0;
    int result = 0;
    if (selected) {
        m_channel = -1;
        m_part = PART_MATRIX;
        CFlowWnd::SetSelected(TRUE);
        InvalidateSelection();
    } else {
        if (was)
            InvalidateSelection();
        m_channel = -1;
        m_part = PART_NONE;
        CFlowWnd::SetSelected(FALSE);
        result = -1;
        // Deselecting an element that was not selected resets its selection only.
        if (!was)
            return result;
    }
    m_lastInput = 0;
    m_lastOutput = 0;
    return result;
}

// The first invalidation repaints the old channel's frame and the second paints the new one. The
// part is kept.
void CFlow0853::SelectChannel(int channel)
{
    InvalidateSelection();
    m_channel = channel;
    InvalidateSelection();
}

// A non-head member of a crossover group, which has group size 0, is edited through its head's
// channel. For example, output 3 in a group headed by 2 gives 2.
int CFlow0853::GetEditChannel() const
{
    if (m_part == PART_OUTPUT_FIRST + 1 && m_unit && m_channel >= 0 && m_unit->GetXoverGroupSize(m_channel) == 0)
        return m_unit->GetXoverGroupHead(m_channel);
    return m_channel;
}

// Input parts map to ET_TRIM+part, so those element values must follow the column order. The
// crossover part is a block only when it is combined, and then it is typed by its head. The
// remaining parts rely on their ElementType values equalling the part numbers.
ElementType CFlow0853::GetBlockKind(int channel, int part)
{
    if (part < 0)
        return ET_NONE;
    if (part < PART_MATRIX)
        return ET_TRIM + part;
    if (part == PART_MATRIX)
        return ET_MATRIX;
    if (part == PART_OUTPUT_FIRST)
        return ET_OUTPUT_FADER;
    if (part == PART_OUTPUT_FIRST + 1) {
        if (m_unit && channel >= 0 && channel < 8 && m_unit->IsXoverCombined(channel))
            return ET_XOVER_FIRST + m_unit->GetXoverGroupHead(channel);
        return ET_NONE;
    }
    if (part <= PART_SLOT)
        return part; // 8-13: filter, comp, delay, effect, FBS, module card
    return ET_MATRIX;
}

// The column is derived from the kind. Kinds that match no column fall through to the chain below,
// and anything else returns the matrix's top-left corner. Splitting the sides on kind <=
// ET_INPUT_FADER relies on every input element preceding the output elements in the enumeration.
POINT CFlow0853::GetBlockPoint(int channel, ElementType kind)
{
    int column = -1;
    if (kind == ET_TRIM || kind == ET_OUTPUT_FADER)
        column = 0;
    else if (kind == ET_INPUT_EQ || IsXoverType(kind))
        column = 1;
    else if (kind == ET_INPUT_COMP || kind == ET_OUTPUT_FILTER)
        column = 2;
    else if (kind == ET_GATE || kind == ET_OUTPUT_COMP)
        column = 3;
    else if (kind == ET_INPUT_FADER || IsOutputDelayType(kind))
        column = 4;
    RECT r = m_matrix;
    if (column >= 0) {
        // "All channels" (0xFFFF) and other channels out of range show the first row.
        if (kind <= ET_INPUT_FADER) {
            const int i = (channel >= 0 && channel < 12) ? channel : 0;
            r = m_inputBlocks[i][column];
        } else {
            const int j = (channel >= 0 && channel < 8) ? channel : 0;
            r = m_outputBlocks[j][column];
            // A non-head crossover member has no block of its own, so PartRect supplies the head's
            // block instead.
            if (IsEmptyRect(r))
                r = PartRect(j, PART_OUTPUT_FIRST + column);
        }
    } else if (kind == ET_ECHO) {
        r = m_effect;
    } else if (kind == ET_FBS) {
        r = m_fbs;
    } else if (kind == ET_MODULE || kind == ET_SLOTS) {
        r = m_slots[(channel >= 0 && channel < 8) ? channel : 0];
    }
    return POINT{r.left, r.top};
}

// True only when the shown-memory system record holds a positive value. With no unit it is FALSE.
BOOL CFlow0853::IsShowingStoredMemory()
{
    return m_unit && m_unit->GetDataMan().SystemRecord(CDataMan::kSysShownMemory).value > 0 ? TRUE : FALSE;
}

// The host's height is read before and after the editor opens. A change means opening the editor
// resized the view, so the viewport and the host are both repainted.
void CFlow0853::OpenSelectedBlockEditors()
{
    if (!m_unit)
        return;
    const ElementType kind = GetBlockKind(m_channel, m_part);
    QWidget* host = GetHostView();
    const int height = host ? host->height() : 0;
    m_unit->OpenElementEditor(m_channel, kind, 0);
    if (host && host->height() != height) {
        if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(host))
            scrolled->viewport()->update();
        host->update();
    }
}

// Only an output delay selection acts, and then only while no stored memory is shown. It toggles
// that channel's output switch, and Enter does the same.
void CFlow0853::OnDoubleClick()
{
    if (m_unit && !IsShowingStoredMemory() && m_part == PART_OUTPUT_DELAY)
        m_unit->ToggleOutputSwitch(m_channel);
}

void CFlow0853::OnEnterKey() { OnDoubleClick(); }

// The old rect is read before Layout runs, so the area the flow covered under the previous layout
// is the one repainted. The selection then resets to the matrix and its editors open.
void CFlow0853::OnUnitConfigured()
{
    RECT before;
    GetRect(&before);
    Layout(m_top);
    Invalidate(before);
    m_channel = -1;
    m_part = PART_MATRIX;
    OpenSelectedBlockEditors();
}

void CFlow0853::OnUnitReconfigured() { OnUnitConfigured(); }

void CFlow0853::OnXoverConfigured()
{
    Layout(m_top);
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    // The repaint covers only the output-side band from x 441 to 561. It runs from 14 below the
    // top down to the last output's fader, plus its 15-pixel height and a 3-pixel margin.
    Invalidate(RECT{441, m_top + 14, 561, m_outputBlocks[outputs - 1][0].top + 15 + 3});
    m_channel = -1;
    m_part = PART_MATRIX;
    OpenSelectedBlockEditors();
}

// Each axis is checked independently. visible.bottom() is top+height-1, so the +1 compares against
// an exclusive edge. With the value at 100 and a height of 200, a rect bottom of 300 fits but 301
// scrolls so that the rect's top sits at the view's top.
void CFlow0853::ScrollIntoView(const RECT& rect)
{
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(GetHostView());
    if (!scrolled || IsEmptyRect(rect))
        return;
    QScrollBar* h = scrolled->horizontalScrollBar();
    QScrollBar* v = scrolled->verticalScrollBar();
    const QRect visible(h->value(), v->value(), scrolled->viewport()->width(), scrolled->viewport()->height());
    if (rect.bottom > visible.bottom() + 1 || rect.top < visible.top())
        v->setValue(rect.top);
    if (rect.right > visible.right() + 1 || rect.left < visible.left())
        h->setValue(rect.left);
}

void CFlow0853::MoveSelection(int direction)
{
    // The walk covers the blocks of the rows and the matrix; the effect, FBS and card
    // selections name no row, so the arrows leave them alone.
    if (m_part < 0 || m_part > PART_OUTPUT_DELAY)
        return;
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    const bool input = m_part < PART_MATRIX;
    // Parts are walked in the order input columns 0 to 4, then the matrix, then output fader to
    // delay. An empty crossover or filter column is skipped by one extra step.
    switch (direction) {
    case MOVE_RIGHT:
        if (m_part == PART_OUTPUT_DELAY)
            return;
        InvalidateSelection();
        // Leaving the input fader lands on the matrix. Leaving the matrix lands on the output
        // fader of the row last visited.
        if (m_part == PART_INPUT_FIRST + 4) {
            m_part = PART_MATRIX;
            m_channel = -1;
        } else if (m_part == PART_MATRIX) {
            m_part = PART_OUTPUT_FIRST;
            m_channel = m_lastOutput;
        } else {
            ++m_part;
            if ((m_part == PART_OUTPUT_FIRST + 1 || m_part == PART_OUTPUT_FIRST + 2) && IsEmptyPart(m_channel, m_part))
                ++m_part;
        }
        break;
    case MOVE_LEFT:
        if (m_part == PART_INPUT_FIRST)
            return;
        InvalidateSelection();
        if (m_part == PART_MATRIX) {
            m_part = PART_INPUT_FIRST + 4;
            m_channel = m_lastInput;
            if (IsEmptyPart(m_channel, m_part))
                --m_part;
        } else if (m_part == PART_OUTPUT_FIRST) {
            m_part = PART_MATRIX;
            m_channel = -1;
        } else {
            --m_part;
            if (m_part != PART_MATRIX && m_part <= PART_OUTPUT_FIRST + 2 && IsEmptyPart(m_channel, m_part))
                --m_part;
        }
        break;
    case MOVE_DOWN: {
        if (m_channel < 0)
            return;
        const int count = input ? inputs : outputs;
        const bool linked = m_unit && m_unit->IsPairLinked(m_channel, GetBlockKind(m_channel, m_part));
        // A linked pair's odd row is never a target, so the last reachable row drops by one. For
        // example, with 8 outputs and a linked pair the walk stops at row 6, and pressing down
        // there just re-clamps.
        const int last = linked ? count - 2 : count - 1;
        InvalidateSelection();
        if (m_channel >= last) {
            m_channel = std::max(0, last);
            InvalidateSelection();
            return;
        }
        ++m_channel;
        if (input) {
            m_lastInput = m_channel;
            if (IsEmptyPart(m_channel, m_part))
                --m_part;
        } else {
            if (m_part == PART_OUTPUT_FIRST + 1 && IsEmptyPart(m_channel, m_part))
                m_part = PART_OUTPUT_FIRST + 2;
            m_lastOutput = m_channel;
        }
        break;
    }
    case MOVE_UP:
        if (m_channel <= 0)
            return;
        InvalidateSelection();
        --m_channel;
        if (input) {
            m_lastInput = m_channel;
            if (IsEmptyPart(m_channel, m_part))
                --m_part;
        } else {
            m_lastOutput = m_channel;
            if (m_part == PART_OUTPUT_FIRST + 1 && IsEmptyPart(m_channel, m_part))
                m_part = PART_OUTPUT_FIRST + 2;
        }
        break;
    default:
        return;
    }
    // A step onto the odd member of a linked pair moves on to a row that can be selected. Going
    // down from 2 to 3 continues to 4 if it exists, or else returns to 2. Going up onto 3 lands on
    // 2.
    if (m_unit && m_channel >= 0 && (m_channel % 2) == 1 && m_unit->IsPairLinked(m_channel, GetBlockKind(m_channel, m_part))) {
        const int count = m_part < PART_MATRIX ? inputs : outputs;
        m_channel = (direction == MOVE_DOWN && m_channel + 1 < count) ? m_channel + 1 : m_channel - 1;
        if (m_part < PART_MATRIX)
            m_lastInput = m_channel;
        else if (m_part > PART_MATRIX)
            m_lastOutput = m_channel;
    }
    // The editors open first, then the new frame is painted, and the view scrolls to show it.
    OpenSelectedBlockEditors();
    InvalidateSelection();
    ScrollIntoView(PartRect(m_channel, m_part));
}

BOOL CFlow0853::StartDrag(RECT* start)
{
    const ElementType kind = ElementKind();
    if (!m_unit || kind == ET_NONE)
        return FALSE;
    // The copy is taken from GetEditChannel, so dragging a crossover member copies its group head.
    m_unit->CopyElement(GetEditChannel(), kind, start, TRUE);
    return TRUE;
}

BOOL CFlow0853::DropTarget(int x, int y, int* channel, int* kind)
{
    *channel = -1;
    *kind = ET_NONE;
    if (!m_unit || !PtInRect(x, y))
        return FALSE;
    int part = -1;
    int slot = -1;
    int codes[8] = {};
    m_unit->GetSlotModules(codes);
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    // When slot rects overlap, the last slot that contains the point wins.
    for (int k = 0; k < inputs / 2 && k < 6; ++k) {
        if (Inside(m_slots[k], x, y))
            slot = k;
    }
    // A card drop is accepted only onto a slot holding the same card code as the slot at the
    // selected channel.
    if (slot >= 0 && m_channel >= 0 && m_channel < 8 && codes[slot] == codes[m_channel]) {
        *channel = slot;
        *kind = ET_MODULE;
        return TRUE;
    }
    HitTest(x, y, channel, &part);
    if (part < 0 || part == PART_SLOT)
        return FALSE;
    *kind = GetBlockKind(*channel, part);
    // A drop onto a non-head crossover member targets its group head, as GetEditChannel does for
    // edits.
    if (part == PART_OUTPUT_FIRST + 1 && *channel >= 0 && m_unit->GetXoverGroupSize(*channel) == 0)
        *channel = m_unit->GetXoverGroupHead(*channel);
    return *kind != ET_NONE ? TRUE : FALSE;
}
