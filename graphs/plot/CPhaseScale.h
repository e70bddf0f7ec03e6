/*
 * Declares the phase value scale and its no-decimals label format.
 */
#pragma once
// Phase labels in degrees.
#include "CGraphScale.h"

class CPhaseScale : public CGraphScale {
public:
    CPhaseScale();
    void Draw(QPainter* painter) override;
    static constexpr const char* kFormat = "%2.0f";
};
