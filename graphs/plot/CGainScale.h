/*
 * Declares the gain value scale and its no-decimals label format.
 */
#pragma once
// Amplitude labels in dB.
#include "CGraphScale.h"

class CGainScale : public CGraphScale {
public:
    CGainScale();
    void Draw(QPainter* painter) override;
    static constexpr const char* kFormat = "%2.0f";
};
