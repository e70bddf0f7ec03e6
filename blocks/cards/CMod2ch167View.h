#pragma once
#include "CModCardView.h"
#include "CTabViewPage.h"

// The digital input card: what the unit reports for both inputs of the slot. Nothing to edit.
class CMod2ch167View : public CModCardView
{
    Q_OBJECT

public:
    explicit CMod2ch167View(QWidget* parent = nullptr);
    void OnInitialUpdate() override;
};

class CMod2ch167TabView : public CTabViewPage<CMod2ch167View>
{
public:
    using CTabViewPage::CTabViewPage;
};
