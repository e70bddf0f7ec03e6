/*
 * Supplies the template file list's columns (name, date and keyword) to the owning list base
 * through three overrides. Sorting is case-insensitive on name or keyword, and newest first on
 * date. The date column shows local time in the same format the constructor measured its width
 * with. Only the name column gets an icon, and on a crossover list it carries the group size when
 * that is 1 to 4.
 */
#include "CTmplFileListCtrl.h"

#include "UiHelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {
const QString kDateFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
constexpr int kDateWidth = 120;
} // namespace

CTmplFileListCtrl::CTmplFileListCtrl(bool xover, QWidget* parent) : COwningListCtrl(parent), m_xover(xover)
{
    setObjectName(QStringLiteral("TemplateFiles"));
    // The date column shows every date whole in the face of this desktop, at least as wide as given.
    const QFontMetrics metrics(DetailsView()->font());
    // The date column's width is the larger of 120 and the measured widest stamp plus the item
    // margins. For example, a stamp of 130 pixels with 12 of margins gives 142, while one of 100
    // leaves the width at 120.
    const int date = std::max(kDateWidth, metrics.horizontalAdvance(WidestStampText(metrics, kDateFormat)) + ItemTextMargins(DetailsView()));
    SetColumns({tr("Name"), tr("Date"), tr("Keyword")}, {80, date, 150});
}

int CTmplFileListCtrl::CompareItems(const Item& a, const Item& b, int column) const
{
    const auto& x = static_cast<const TmplFileItem&>(a);
    const auto& y = static_cast<const TmplFileItem&>(b);
    switch (column) {
    case 0: return QString::compare(x.title, y.title, Qt::CaseInsensitive);
    // A negative result puts x first, so the later of two times sorts ahead; equal times compare
    // as 0.
    case 1: return x.time > y.time ? -1 : x.time < y.time ? 1 : 0; // newest first
    case 2: return QString::compare(x.keyword, y.keyword, Qt::CaseInsensitive);
    default: return 0;
    }
}

QString CTmplFileListCtrl::GetItemText(const Item& item, int column) const
{
    const auto& file = static_cast<const TmplFileItem&>(item);
    switch (column) {
    case 0: return file.title;
    // The stored time is turned to local time first, so the text matches the clock the user reads.
    case 1: return file.time.toLocalTime().toString(kDateFormat);
    case 2: return file.keyword;
    default: return QString();
    }
}

QIcon CTmplFileListCtrl::GetItemImage(const Item& item, int column) const
{
    if (column != 0)
        return {};
    const QIcon file = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const int ways = static_cast<const TmplFileItem&>(item).groupSize;
    // Unit lists and out-of-range sizes keep the plain icon; for example, groupSize's default of 0
    // never gets a number.
    if (!m_xover || ways < 1 || ways > 4)
        return file;
    // The crossover's number of ways on the file's icon.
    QPixmap picture = file.pixmap(32, 32);
    QPainter painter(&picture);
    painter.setPen(Qt::darkBlue);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    // The digit is centred on the whole 32 x 32 picture of the standard file icon.
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(ways));
    // Painting is finished before the pixmap is wrapped into the icon.
    painter.end();
    return QIcon(picture);
}
