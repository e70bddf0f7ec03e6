#pragma once
// Group-delay labels in milliseconds (up to the time of 1279 samples).
#include "CGraphScale.h"

class CDelayScale : public CGraphScale {
public:
    CDelayScale();
    void Draw(QPainter* painter) override;
    static constexpr const char* kFormat = "%3.1f";
};
