#pragma once
#include <QString>

#include <functional>

class QFontMetrics;

// The text as it fits into width - margin pixels, cut from the right with "..." appended.
// Cuts only between whole characters (never inside a surrogate pair or a combined character).
// Nothing fitting gives "..." alone; an empty text stays empty. It lives beside the shared
// interface font so that every drawing part of the program (the flow diagram included) cuts
// texts the same way.
QString FitTextToWidth(const QFontMetrics& metrics, int width, const QString& text, int margin = 0);
// The same with any measure of a text's width.
QString FitTextToWidth(const std::function<int(const QString&)>& measure, int width, const QString& text, int margin);
