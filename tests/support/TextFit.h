#pragma once
// Whether a user can read every text of a window: no text wider or taller than its control,
// none running over a neighbour or past the edge of the panel it sits on. The texts are
// measured with the fonts the controls draw with, so the same check serves both languages.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace TextFit {

// A text as the user sees it: "&&" stands for "&", a single "&" marks the mnemonic.
inline QString Shown(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return shown;
}

inline int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : Shown(text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Where the style draws a button's text.
inline QRect ButtonTextRect(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

inline QRect GroupBoxTitleRect(QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// Where a closed drop-down list draws the text of its current item.
inline QRect ComboTextRect(QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
}

// Where a line edit draws its text: inside its frame, less the edit's own margin of 2 pixels a side.
inline QRect LineEditTextRect(QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins();
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(margins).adjusted(2, 0, -2, 0);
}

// Where the ink of a label's or a group box's text lies, in the control's own coordinates;
// empty for any other control or an empty text.
inline QRect InkRect(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty() && !label->wordWrap()) {
        const QFontMetrics metrics = label->fontMetrics();
        const int lines = label->text().count(QLatin1Char('\n')) + 1;
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                   QSize(TextWidth(metrics, label->text()), lines * metrics.height()), room);
    }
    if (auto* box = qobject_cast<QGroupBox*>(control); box && !box->title().isEmpty())
        return GroupBoxTitleRect(box);
    return {};
}

// What a control covers so that a text over it cannot be read: the text of a label or a group
// box, the whole of any other control; nothing of a plain panel that only holds others.
inline QRect CoveredRect(QWidget* control)
{
    if (qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control))
        return InkRect(control);
    const bool solid = qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractSlider*>(control)
                       || qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
                       || qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QAbstractScrollArea*>(control);
    if (solid)
        return control->rect();
    const QMetaObject* kind = control->metaObject();
    if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject)
        return {};
    // A control of the program's own: solid unless it holds others.
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(control))
            return {};
    return control->rect();
}

inline QString Name(QWidget* control)
{
    return QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') + control->objectName();
}

inline bool IsWithin(QWidget* control, QWidget* ancestor)
{
    for (QWidget* up = control; up; up = up->parentWidget())
        if (up == ancestor)
            return true;
    return false;
}

// Whether a file dialog, root or below it, holds the control.
inline bool InFileDialog(QWidget* control, QWidget* root)
{
    for (QWidget* up = control; up; up = up == root ? nullptr : up->parentWidget())
        if (qobject_cast<QFileDialog*>(up))
            return true;
    return false;
}

// Every fault of the texts of root's visible controls. What lies inside a list, a table or a
// scrolling area below root scrolls with it and is left to that control.
inline QStringList Problems(QWidget* root)
{
    QStringList problems;
    QList<QWidget*> controls;
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(root))
            continue;
        bool nested = false;
        for (QWidget* up = control->parentWidget(); up && up != root; up = up->parentWidget())
            nested = nested || qobject_cast<QAbstractScrollArea*>(up) != nullptr;
        if (!nested)
            controls << control;
    }
    for (QWidget* control : controls) {
        const QString name = Name(control);
        const QFontMetrics metrics = control->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap() && !label->text().isEmpty()) {
            const int lines = label->text().count(QLatin1Char('\n')) + 1;
            if (TextWidth(metrics, label->text()) > label->contentsRect().width())
                problems << name + QStringLiteral(" cuts \"") + label->text() + QStringLiteral("\" at its side");
            if (lines * metrics.height() > label->contentsRect().height())
                problems << name + QStringLiteral(" cuts \"") + label->text() + QStringLiteral("\" at its foot");
        } else if (label && label->wordWrap() && !label->text().isEmpty()) {
            // A text that wraps needs the height of its lines at the label's width.
            if (label->heightForWidth(label->width()) > label->height())
                problems << name + QStringLiteral(" cuts \"") + label->text() + QStringLiteral("\" at its foot");
        } else if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
            // A text that touches the frame on both sides reads as cut: a pixel of air either side.
            constexpr int kAir = 2;
            if (TextWidth(metrics, button->text()) + kAir > ButtonTextRect(button).width())
                problems << name + QStringLiteral(" cuts \"%1\" (%2 pixels in %3)")
                                       .arg(button->text())
                                       .arg(TextWidth(metrics, button->text()))
                                       .arg(ButtonTextRect(button).width());
        } else if (auto* box = qobject_cast<QGroupBox*>(control); box && !box->title().isEmpty()) {
            if (TextWidth(metrics, box->title()) > box->width())
                problems << name + QStringLiteral(" cuts \"") + box->title() + QLatin1Char('"');
        } else if (auto* list = qobject_cast<QComboBox*>(control); list && !list->isEditable()) {
            // Any item may be the one the closed list shows; but the folders a file dialog lists
            // are the user's, as long as the user made them, and the dialog shortens them.
            const bool listsFolders = InFileDialog(list, root);
            for (int i = 0; i < list->count(); ++i)
                if (!(listsFolders && QDir::isAbsolutePath(list->itemText(i)))
                    && metrics.horizontalAdvance(list->itemText(i)) > ComboTextRect(list).width())
                    problems << name + QStringLiteral(" cuts its item \"%1\" (%2 pixels in %3)")
                                           .arg(list->itemText(i))
                                           .arg(metrics.horizontalAdvance(list->itemText(i)))
                                           .arg(ComboTextRect(list).width());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->text().isEmpty()) {
            // The example an empty field shows; what the user types may scroll.
            if (metrics.horizontalAdvance(edit->placeholderText()) > LineEditTextRect(edit).width())
                problems << name + QStringLiteral(" cuts its example \"") + edit->placeholderText() + QLatin1Char('"');
        }

        const QRect ink = InkRect(control);
        if (ink.isEmpty())
            continue;
        const QString text = qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                             : qobject_cast<QGroupBox*>(control)->title();
        // The panel under the text clips it.
        QWidget* panel = control->parentWidget();
        if (panel && panel != root) {
            const QRect onPanel(control->mapTo(panel, ink.topLeft()), ink.size());
            if (!panel->rect().contains(onPanel.intersected(QRect(control->mapTo(panel, QPoint(0, 0)), control->size()))))
                problems << name + QStringLiteral(" runs \"") + text + QStringLiteral("\" past the edge of ") + Name(panel);
        }
        // A neighbour drawn over the text, or under it.
        const QRect inkOnRoot(control->mapTo(root, ink.topLeft()), ink.size());
        for (QWidget* other : controls) {
            if (other == control || IsWithin(other, control))
                continue;
            const QRect covered = CoveredRect(other);
            if (covered.isEmpty())
                continue;
            const QRect coveredOnRoot(other->mapTo(root, covered.topLeft()), covered.size());
            if (inkOnRoot.intersects(coveredOnRoot))
                problems << name + QStringLiteral(" \"") + text + QStringLiteral("\" runs into ") + Name(other);
        }
    }
    return problems;
}

// Every column title that the header of a list or a table below root cuts.
inline QStringList HeaderProblems(QWidget* root)
{
    QStringList problems;
    for (QHeaderView* header : root->findChildren<QHeaderView*>()) {
        if (!header->isVisibleTo(root) || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        const QFontMetrics metrics = header->fontMetrics();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            int needed = metrics.horizontalAdvance(title) + margins;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
                needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margins;
            if (needed > header->sectionSize(section))
                problems << Name(header) + QStringLiteral(" cuts its title \"%1\" (%2 pixels in %3)")
                                               .arg(title)
                                               .arg(needed)
                                               .arg(header->sectionSize(section));
        }
    }
    return problems;
}

// Every cell of the lists and tables below root whose text its column cuts. The lists of a file
// dialog are the toolkit's own, laid out by it and sized by the user.
inline QStringList CellProblems(QWidget* root)
{
    QStringList problems;
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        bool ownsView = view->isVisibleTo(root) && view->model() && !InFileDialog(view, root);
        if (auto* list = qobject_cast<QListView*>(view); list && list->viewMode() == QListView::IconMode)
            ownsView = false; // icons wrap their texts below them
        if (!ownsView)
            continue;
        const QFontMetrics metrics = view->fontMetrics();
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int icon = view->iconSize().isValid() ? view->iconSize().width()
                                                    : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(parent); ++row)
                for (int column = 0; column < model->columnCount(parent); ++column) {
                    const QModelIndex index = model->index(row, column, parent);
                    if (column == 0)
                        walk(index);
                    const QRect cell = view->visualRect(index);
                    const QString text = index.data(Qt::DisplayRole).toString();
                    if (cell.isEmpty() || text.isEmpty())
                        continue;
                    const QVariant decoration = index.data(Qt::DecorationRole);
                    const bool decorated = decoration.canConvert<QIcon>() ? !decoration.value<QIcon>().isNull() : decoration.isValid();
                    const int room = cell.width() - 2 * margin - (decorated ? icon + 2 * margin : 0);
                    if (metrics.horizontalAdvance(text) > room)
                        problems << Name(view) + QStringLiteral(" cuts \"%1\" in row %2, column %3 (%4 pixels in %5)")
                                                     .arg(text)
                                                     .arg(row)
                                                     .arg(column)
                                                     .arg(metrics.horizontalAdvance(text))
                                                     .arg(room);
                }
        };
        walk(QModelIndex());
    }
    return problems;
}

} // namespace TextFit
