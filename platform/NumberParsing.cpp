#include "NumberParsing.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// Length of the decimal number at p (without sign), 0 when there is none.
size_t ScanUnsignedDecimal(const char* p)
{
    const char* q = p;
    size_t digits = 0;
    while (IsDigit(*q)) { ++q; ++digits; }
    if (*q == '.') {
        ++q;
        while (IsDigit(*q)) { ++q; ++digits; }
    }
    if (digits == 0)
        return 0;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e))
                ++e;
            q = e;
        }
    }
    return static_cast<size_t>(q - p);
}

} // namespace

BOOL ParseNumber(const char* text, double* value)
{
    double result = 0.0;
    BOOL ok = FALSE;
    if (text != nullptr) {
        const char* start = SkipBlanks(text);
        const char* digits = start;
        bool negative = false;
        if (*digits == '+' || *digits == '-') {
            negative = *digits == '-';
            ++digits;
        }
        const size_t length = ScanUnsignedDecimal(digits);
        if (length > 0) {
            auto [end, ec] = std::from_chars(digits, digits + length, result, std::chars_format::general);
            const bool converted = ec == std::errc() && end == digits + length && std::isfinite(result);
            if (!converted)
                result = 0.0;
            if (negative)
                result = -result;
            // A zero counts only when written with a leading digit 0; anything else that
            // came out as zero (signed zero, ".0", an underflow) is refused.
            const bool zeroAccepted = result != 0.0 || *start == '0';
            ok = converted && zeroAccepted && *SkipBlanks(digits + length) == '\0';
        }
    }
    if (value != nullptr)
        *value = result;
    return ok;
}
