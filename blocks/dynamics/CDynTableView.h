#pragma once
#include "CDynFormView.h"
#include "CTabViewPage.h"

class QLabel;

// A table with one column per channel of the dynamics block: "Comp All" shows the compressor
// fields of the channels in compressor mode, "Leveler All" the leveler fields of the channels
// in leveler mode; on the input side every column keeps its comp/leveler switch.
class CDynTableView : public CDynFormView
{
    Q_OBJECT

public:
    enum class Kind { Compressor, Leveler };
    CDynTableView(Kind kind, QWidget* parent);

    void OnInitialUpdate() override;
    bool IsColumnShown(int column) const;

protected:
    int ChannelOf(int column) const override { return column; }
    void AfterChange(int column, unsigned bits) override;
    void AfterRefresh(int column, unsigned bits) override;
    std::pair<QString, QString> DialogTexts(Field field, bool leveler) const override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void LayoutColumn(int column);
    void LayoutLabels(int count);
    void ShowColumnControls(int column, bool shown);

    Kind m_kind;
    int m_top = 0;
    std::vector<QLabel*> m_labels;
};

class CCGView : public CDynTableView
{
    Q_OBJECT
public:
    explicit CCGView(QWidget* parent = nullptr) : CDynTableView(Kind::Compressor, parent) {}
};

class CLVView : public CDynTableView
{
    Q_OBJECT
public:
    explicit CLVView(QWidget* parent = nullptr) : CDynTableView(Kind::Leveler, parent) {}
};

class CCGTabView : public CTabViewPage<CCGView>
{
public:
    using CTabViewPage::CTabViewPage;
};

class CLVTabView : public CTabViewPage<CLVView>
{
public:
    using CTabViewPage::CTabViewPage;
};
