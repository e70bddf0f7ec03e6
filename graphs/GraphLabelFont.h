#pragma once
// The font of the graph labels. Stands in for the shared user-interface font of the application
// shell until that exists; callers never free it.
#include <QFont>

QFont GetGraphLabelFont();
