#pragma once
#include "WinTypes.h"

// A rectangle in the page's logical units (0.1 mm, y pointing up, so top > bottom on a page).
struct PrintRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PrintRect&) const = default;
};

// A colour as 0x00BBGGRR.
using PrintColor = DWORD;
constexpr PrintColor kPrintBlack = 0x000000;
constexpr PrintColor kPrintWhite = 0xFFFFFF;
constexpr PrintColor kPrintGrey = 0x808080;

// Text placement flags of IPrintSurface::DrawText.
constexpr unsigned PDT_LEFT = 0x00;
constexpr unsigned PDT_CENTER = 0x01;
constexpr unsigned PDT_RIGHT = 0x02;
constexpr unsigned PDT_VCENTER = 0x04;
constexpr unsigned PDT_SINGLELINE = 0x20;
constexpr unsigned PDT_NOPREFIX = 0x800; // '&' is printed as it stands

// Border bits of a cell.
constexpr int PCB_LEFT = 1;
constexpr int PCB_TOP = 2;
constexpr int PCB_RIGHT = 4;
constexpr int PCB_BOTTOM = 8;
constexpr int PCB_ALL = 15;
constexpr int PCB_OPEN_LEFT = 14;  // continues a row
constexpr int PCB_OPEN_RIGHT = 11;

// Alignment codes of a cell's text.
constexpr int PCA_LEFT_INDENT = 1;
constexpr int PCA_CENTER = 2;
constexpr int PCA_RIGHT = 4;

// What the framework tells a print routine about the page being printed.
struct CPrintInfo
{
    unsigned m_nCurPage = 1;
    PrintRect m_rectDraw; // the drawable part of the page, in logical units
};
