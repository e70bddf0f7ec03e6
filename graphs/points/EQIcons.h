#pragma once
// The 15-pixel filter-type icons of the band points and the point bar: icon n for a type, n + 10
// for a band switched off, n + 20 for the selected band of the point bar.
class QPainter;

inline constexpr int kEQIconWidth = 15;
inline constexpr int kEQIconHeight = 15;
inline constexpr int kEQIconOffset = 10;
inline constexpr int kEQIconSelectedOffset = 20;

void DrawEQIcon(QPainter* painter, int icon, int x, int y);
