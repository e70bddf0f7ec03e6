/*
 * Adds whole-number or decimal parsing to the graph value dialog: Parse uses ParseWhole for
 * Kind::Whole and ParseNumber otherwise, and RefusalText gives the integer message only for
 * Kind::Whole.
 */
#include "CValueEntryDlg.h"

#include "NumberParsing.h"

#include <algorithm>
#include <cmath>
#include <limits>

CValueEntryDlg::CValueEntryDlg(QWidget* parent, const QString& caption, const QString& label, double entry, Kind kind)
    : CGraphValueDlg(parent, caption, label), m_kind(kind)
{
    SetEntry(entry);
}

void CValueEntryDlg::SetEntry(double entry)
{
    // Both the value member and the dialog's shown value get the entry.
    value = entry;
    SetValue(entry);
}

int CValueEntryDlg::Truncated(double v)
{
    // Symmetric, so that a caller may still take one off the lowest.
    constexpr double kHighest = std::numeric_limits<int>::max();
    constexpr double kLowest = -kHighest;
    if (std::isnan(v))
        return 0;
    // NaN gives 0; other values are clamped to +-INT_MAX and cut toward zero, so 3.9 gives 3, -3.9
    // gives -3, and 1e12 gives 2147483647.
    return static_cast<int>(std::trunc(std::fmin(std::fmax(v, kLowest), kHighest)));
}

bool CValueEntryDlg::ParseWhole(const QString& text, double* value)
{
    const QByteArray bytes = text.toUtf8();
    const char* p = bytes.constData();
    const auto skipBlanks = [&p] {
        while (*p == ' ' || *p == '\t')
            ++p;
    };
    skipBlanks();
    const char first = *p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    long long magnitude = 0;
    bool digits = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        // The cap at 2^32 keeps long digit runs from overflowing; Truncated then clamps the result
        // to INT_MAX.
        magnitude = std::min(magnitude * 10 + (*p - '0'), 1LL << 32);
    }
    skipBlanks();
    // first is the character before any sign, so "0" and "00" pass while "-0" and "+0", whose
    // magnitude is 0, are refused. "  -12 " gives -12.
    if (!digits || *p != '\0' || (magnitude == 0 && first != '0'))
        return false;
    *value = Truncated(static_cast<double>(negative ? -magnitude : magnitude));
    return true;
}

bool CValueEntryDlg::Parse(const QString& text, double* value) const
{
    if (m_kind == Kind::Whole)
        return ParseWhole(text, value);
    return ParseNumber(text.toUtf8().constData(), value) != FALSE;
}

QString CValueEntryDlg::RefusalText() const
{
    return m_kind == Kind::Whole ? tr("Please enter an integer.") : CGraphValueDlg::RefusalText();
}
