#include "CShiftJisLengthValidator.h"

#include "CShiftJisText.h"

#include <algorithm>

CShiftJisLengthValidator::CShiftJisLengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes)
{
}

bool CShiftJisLengthValidator::Fits(const QString& text) const
{
    return CShiftJisText::FromUnicode(text).size() <= static_cast<std::size_t>(m_maxBytes);
}

QValidator::State CShiftJisLengthValidator::validate(QString& input, int& position) const
{
    // The piece just put in ends at the cursor: drop its last characters until the text fits.
    position = std::clamp(position, 0, static_cast<int>(input.size()));
    while (!Fits(input) && position > 0) {
        int from = position - 1;
        if (from > 0 && input.at(from).isLowSurrogate() && input.at(from - 1).isHighSurrogate())
            --from;
        input.remove(from, position - from);
        position = from;
    }
    return Fits(input) ? Acceptable : Invalid;
}
