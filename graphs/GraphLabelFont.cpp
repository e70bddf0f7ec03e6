/*
 * Gives the application's default font to the graph labels.
 */
#include "GraphLabelFont.h"

#include <QGuiApplication>

QFont GetGraphLabelFont()
{
    return QGuiApplication::font();
}
