/*
 * Builds the digital input card's read-only form, then fills its captions and status rows when
 * first shown.
 */
#include "CMod2ch167View.h"

namespace {
constexpr int kStatusCaptionWidth = 100;
}

CMod2ch167View::CMod2ch167View(QWidget* parent) : CModCardView(parent)
{
    CreateInputBoxes(kStatusCaptionWidth);
    CreateStatusPart(10, 10);
    SetFormSize(330, 140);
}

void CMod2ch167View::OnInitialUpdate()
{
    RefreshCaptions();
    RefreshStatus();
}
