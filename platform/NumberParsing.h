#pragma once
#include "WinTypes.h"

// Strict parsing of a typed number, the same on every locale: optional blanks, a decimal
// number (sign, digits, point, exponent), optional blanks, nothing else. Hexadecimal, "inf"
// and "nan" are refused, and so is a zero that does not begin with the digit 0 ("-0", ".0"),
// which is what the value dialogs have always refused. The converted value is stored through
// value even when the text is then refused (0 when nothing could be converted).
BOOL ParseNumber(const char* text, double* value);
