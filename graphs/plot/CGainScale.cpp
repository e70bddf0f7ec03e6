/*
 * Sets the gain axis to -18..18 by 3 and draws its labels white.
 */
#include "CGainScale.h"

CGainScale::CGainScale() : CGraphScale(-18.0, 18.0, 3.0) {}

void CGainScale::Draw(QPainter* painter)
{
    const QColor white(255, 255, 255);
    DrawLabels(painter, kFormat, &white);
}
