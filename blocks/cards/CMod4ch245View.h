#pragma once
#include "CMod4chView.h"

// The digital line-select card: the status of both inputs and the line box; it always selects
// one line, so its mode list stays hidden.
class CMod4ch245View : public CMod4chView
{
    Q_OBJECT

public:
    explicit CMod4ch245View(QWidget* parent = nullptr);
};

class CMod4ch245TabView : public CTabViewPage<CMod4ch245View>
{
public:
    using CTabViewPage::CTabViewPage;
};
