#include "EditorForm.h"

#include "CNotifySpinButton.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QRegion>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

QStyleOptionGroupBox GroupBoxOption(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title().isEmpty() ? QStringLiteral(" ") : box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

// A dialog's group box: an etched frame, a dark line with a light one inside it, whose top runs
// through the middle of the caption. The lines are the desktop's shadow and highlight, whatever
// the ground they stand on; the caption, set in from the left edge with a pixel of ground either
// side, is the box's text colour on the ground.
void PaintEtchedGroupBox(QGroupBox* box)
{
    constexpr int kCaptionInset = 7;
    const QStyleOptionGroupBox option = GroupBoxOption(box);
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QFontMetrics metrics(box->font());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    const QRect caption = box->style()->itemTextRect(metrics, QRect(kCaptionInset, label.top(), box->width(), label.height()),
                                                     flags, box->isEnabled(), box->title());
    const int l = 0;
    const int t = label.top() + metrics.height() / 2 - 1;
    const int r = box->width() - 1;
    const int b = box->height() - 1;
    const QColor shadow = box->palette().color(QPalette::Dark);
    const QColor highlight = box->palette().color(QPalette::Light);
    QPainter painter(box);
    painter.save();
    if (!box->title().isEmpty())
        painter.setClipRegion(QRegion(box->rect()) - QRegion(caption.adjusted(-1, 0, 1, 0)));
    // The outer ring sunk, the inner one raised.
    painter.setPen(shadow);
    painter.drawLine(l, t, r - 1, t);
    painter.drawLine(l, t, l, b - 1);
    painter.drawLine(l + 1, b - 1, r - 1, b - 1);
    painter.drawLine(r - 1, t + 1, r - 1, b - 1);
    painter.setPen(highlight);
    painter.drawLine(l, b, r, b);
    painter.drawLine(r, t, r, b);
    painter.drawLine(l + 1, t + 1, r - 2, t + 1);
    painter.drawLine(l + 1, t + 1, l + 1, b - 2);
    painter.restore();
    box->style()->drawItemText(&painter, caption, flags, box->palette(), box->isEnabled(), box->title(), QPalette::WindowText);
}

// Every group box of a form is drawn as a dialog's, from the moment it is first shown.
class EtchedGroupBoxes : public QObject
{
public:
    using QObject::QObject;

    void Watch(QWidget* form)
    {
        form->installEventFilter(this);
        for (QGroupBox* box : form->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
            box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* box = qobject_cast<QGroupBox*>(static_cast<QChildEvent*>(event)->child()))
                box->installEventFilter(this);
        } else if (event->type() == QEvent::Paint) {
            if (auto* box = qobject_cast<QGroupBox*>(watched)) {
                PaintEtchedGroupBox(box);
                return true;
            }
        }
        return false;
    }
};

} // namespace

void ApplyEditorColours(QScrollArea* page, QWidget* form)
{
    for (QWidget* ground : {page->viewport(), form}) {
        QPalette colours = ground->palette();
        const QColor slate(47, 79, 79);
        colours.setColor(QPalette::Window, slate);
        colours.setColor(QPalette::WindowText, Qt::white);
        ground->setPalette(colours);
        ground->setAutoFillBackground(true);
    }
    (new EtchedGroupBoxes(form))->Watch(form);
}

namespace {

// A label grows to the right to hold its text, and up and down alike (keeping its middle on
// the control it names) where the face is taller than its place.
void FitLabelToText(QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    QRect place = label->geometry();
    int widest = 0;
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    place.setWidth(std::max(place.width(), widest + label->width() - label->contentsRect().width()));
    const int tall = static_cast<int>(lines.size()) * metrics.height() + label->height() - label->contentsRect().height();
    if (tall > place.height()) {
        const int more = tall - place.height();
        place.adjust(0, -more / 2, 0, more - more / 2);
        if (place.top() < 0)
            place.moveTop(0);
    }
    label->setGeometry(place);
}

// Where the widest line of a label's text ends, in its parent's coordinates.
int TextEnd(const QLabel* label)
{
    const QFontMetrics metrics = label->fontMetrics();
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QRect room = label->contentsRect();
    const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
    const int left = across & Qt::AlignRight     ? room.right() + 1 - widest
                     : across & Qt::AlignHCenter ? room.left() + (room.width() - widest) / 2
                                                 : room.left();
    return label->x() + left + widest;
}

} // namespace

void PlaceCaption(QLabel* label, QRect place)
{
    const QFontMetrics metrics = label->fontMetrics();
    const int tall = metrics.height();
    if (tall > place.height())
        place.setTop(std::max(0, place.bottom() + 1 - tall));
    place.setWidth(std::max(place.width(), metrics.horizontalAdvance(label->text())));
    label->setGeometry(place);
}

void FitFormToTexts(QWidget* form)
{
    // Air between the form's right edge and the text or button that ends last: one that ends
    // at the edge reads as cut.
    constexpr int kEdgeAir = 6;
    QSize held = form->size();
    for (QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isHidden())
            continue;
        int end = control->geometry().right() + 1;
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap()) {
            FitLabelToText(label);
            end = label->geometry().right() + 1;
            if (!label->text().isEmpty())
                held.setWidth(std::max(held.width(), TextEnd(label) + kEdgeAir));
        } else if (qobject_cast<QPushButton*>(control)) {
            held.setWidth(std::max(held.width(), end + kEdgeAir));
        }
        held = held.expandedTo(QSize(end, control->geometry().bottom() + 1));
    }
    if (held == form->size())
        return;
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(held);
    else
        form->resize(held);
}

int ButtonWidthFor(const QPushButton* button, const QString& text)
{
    // The style's frame around a button's text, measured on a button of any width.
    QStyleOptionButton probe;
    probe.initFrom(button);
    probe.rect = QRect(0, 0, 100, 20);
    const int frame = probe.rect.width() - button->style()->subElementRect(QStyle::SE_PushButtonContents, &probe, button).width();
    // Two pixels either side of the text, inside the frame: a text that touches it reads as cut.
    constexpr int kAir = 4;
    return button->fontMetrics().horizontalAdvance(text) + frame + kAir;
}

void FitFontToText(QPushButton* button)
{
    // Narrower than half the face's width, digits run into each other.
    constexpr int kNarrowest = 50;
    button->setFont(QFont()); // the page's font
    const QString text = button->text();
    const int room = button->width();
    const int wanted = ButtonWidthFor(button, text);
    if (text.isEmpty() || wanted <= room)
        return;
    const int fixed = wanted - button->fontMetrics().horizontalAdvance(text);
    const int pageStretch = button->font().stretch() > 0 ? button->font().stretch() : 100;
    QFont narrowed; // only the width differs from the page's font
    int stretch = std::max(kNarrowest, pageStretch * (room - fixed) / std::max(1, wanted - fixed));
    for (;;) {
        narrowed.setStretch(stretch);
        button->setFont(narrowed);
        if (stretch <= kNarrowest || ButtonWidthFor(button, text) <= room)
            return;
        --stretch;
    }
}

void KeepWidthForTexts(QAbstractButton* control, const QStringList& texts)
{
    const QString shown = control->text();
    int widest = control->sizeHint().width();
    for (const QString& text : texts) {
        control->setText(text);
        widest = std::max(widest, control->sizeHint().width());
    }
    control->setText(shown);
    control->setMinimumWidth(widest);
}

void SetValueText(QPushButton* button, const QString& text)
{
    button->setText(text);
    FitFontToText(button);
}

CNotifySpinButton* MakeStepSpin(QWidget* parent, const QString& name, const std::function<void(bool)>& step,
                                const std::function<void()>& released)
{
    auto* spin = new CNotifySpinButton(parent);
    spin->setObjectName(name);
    QObject::connect(spin, &CNotifySpinButton::deltaPos, spin, [step](int delta) { step(delta > 0); });
    QObject::connect(spin, &CNotifySpinButton::released, spin, [released] { released(); });
    return spin;
}

int GroupBoxTitleHeight(const QGroupBox* box)
{
    const QStyleOptionGroupBox option = GroupBoxOption(box);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box).bottom() + 1;
}

int MakeRoomUnderTitles(QWidget* form, const std::vector<QGroupBox*>& boxes, int firstRow)
{
    if (boxes.empty())
        return 0;
    QRect framed;
    int titleFoot = 0;
    for (QGroupBox* box : boxes) {
        framed |= box->geometry();
        titleFoot = std::max(titleFoot, box->y() + GroupBoxTitleHeight(box));
    }
    const auto isBox = [&boxes](QWidget* control) { return std::find(boxes.begin(), boxes.end(), control) != boxes.end(); };
    const QList<QWidget*> controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const int drop = titleFoot - firstRow;
    if (drop <= 0)
        return 0;
    // What stands beside or under the boxes moves with their contents; the form grows to hold it
    // when its texts are fitted.
    for (QWidget* control : controls) {
        if (isBox(control))
            control->resize(control->width(), control->height() + drop);
        else if (control->y() >= framed.top())
            control->move(control->x(), control->y() + drop);
    }
    return drop;
}
