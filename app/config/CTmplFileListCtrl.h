#pragma once
#include "COwningListCtrl.h"

#include <QDateTime>

// One listed template file.
struct TmplFileItem : COwningListCtrl::Item
{
    QString path;
    QString title;
    QDateTime time;
    QString keyword;
    int groupSize = 0; // crossover templates only
};

// The template browsers' file list: name, date and keyword columns.
class CTmplFileListCtrl : public COwningListCtrl
{
    Q_OBJECT

public:
    explicit CTmplFileListCtrl(bool xover, QWidget* parent = nullptr);

    const TmplFileItem* FileAt(int row) const { return static_cast<const TmplFileItem*>(ItemAt(row)); }

protected:
    int CompareItems(const Item& a, const Item& b, int column) const override;
    QString GetItemText(const Item& item, int column) const override;
    QIcon GetItemImage(const Item& item, int column) const override;

private:
    bool m_xover;
};
