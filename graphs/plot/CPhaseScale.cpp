/*
 * Sets the phase axis to -180..180 by 30, in the painter's pen.
 */
#include "CPhaseScale.h"

CPhaseScale::CPhaseScale() : CGraphScale(-180.0, 180.0, 30.0) {}

void CPhaseScale::Draw(QPainter* painter)
{
    DrawLabels(painter, kFormat, nullptr);
}
