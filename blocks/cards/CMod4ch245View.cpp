/*
 * Builds the line-select card in its digital form: status rows and no mode list.
 */
#include "CMod4ch245View.h"

CMod4ch245View::CMod4ch245View(QWidget* parent) : CMod4chView(parent, true) {}
