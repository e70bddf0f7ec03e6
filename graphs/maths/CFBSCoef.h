#pragma once
// Feedback-suppressor notch: a peaking band that counts as flat at exactly 0 dB.
#include "CPEQCoef.h"

class CFBSCoef : public CPEQCoef {
public:
    void Clamp() override;
    BOOL IsIdentity(const double* coefficients) const override;
};
