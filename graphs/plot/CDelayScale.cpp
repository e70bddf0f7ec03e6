/*
 * Group-delay axis labels, 0 to 26.6 ms (1279 samples at 48 kHz).
 */
#include "CDelayScale.h"

CDelayScale::CDelayScale() : CGraphScale(0.0, 1279.0 * 1000.0 / 48000.0, 0.5) {}

void CDelayScale::Draw(QPainter* painter)
{
    DrawLabels(painter, kFormat, nullptr);
}
