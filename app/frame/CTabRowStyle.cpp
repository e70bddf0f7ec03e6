#include "CTabRowStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

namespace {
bool IsHorizontal(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedNorth || shape == QTabBar::RoundedSouth || shape == QTabBar::TriangularNorth ||
           shape == QTabBar::TriangularSouth;
}
} // namespace

CTabRowStyle::CTabRowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void CTabRowStyle::Apply(QTabBar* row)
{
    auto* style = new CTabRowStyle;
    style->setParent(row);
    row->setStyle(style);
}

QRect CTabRowStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // The row brings a tab in until it clears the strips at the edges of its tab area, the
    // strips where a row shows that its tabs go on beyond it.
    const auto* row = qobject_cast<const QTabBar*>(widget);
    const bool tear = element == SE_TabBarTearIndicatorLeft || element == SE_TabBarTearIndicatorRight;
    if (!tear || row == nullptr || !IsHorizontal(row->shape()))
        return QProxyStyle::subElementRect(element, option, widget);
    QStyleOption rowOption;
    rowOption.initFrom(row);
    const QRect buttons = QProxyStyle::subElementRect(SE_TabBarScrollLeftButton, &rowOption, row);
    const QRect area(0, 0, buttons.isValid() ? buttons.left() : rowOption.rect.width(), rowOption.rect.height());
    const int margin = Margin(area.width());
    if (element == SE_TabBarTearIndicatorLeft)
        return QRect(area.left(), area.top(), margin, area.height());
    return QRect(area.right() + 1 - margin, area.top(), margin, area.height());
}

void CTabRowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // The neighbouring tab shows as it is, not torn.
    if (element == PE_IndicatorTabTearLeft || element == PE_IndicatorTabTearRight)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
