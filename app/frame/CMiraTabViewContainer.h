#pragma once
#include "WinTypes.h"

#include <QTabWidget>

class QString;

// The tab container of the editor tab bars: one page shown at a time, tabs along the bottom.
// Its pages find it through the container mark of the tab-page pattern. Each page keeps its
// own scroll bars and scroll position while it is hidden.
class CMiraTabViewContainer : public QTabWidget
{
    Q_OBJECT

public:
    explicit CMiraTabViewContainer(QWidget* parent = nullptr);
    ~CMiraTabViewContainer() override;

    // Inserts page at index (at the end when index is out of range) and answers its index.
    int InsertPage(int index, QWidget* page, const QString& title);
    // Deletes the page at index with its view; FALSE when index names no page.
    BOOL DeletePage(int index);
    QWidget* GetPage(int index) const { return widget(index); }
    int GetPageCount() const { return count(); }
    int GetActivePageIndex() const { return currentIndex(); }
    // Shows the page at index and gives it the focus; TRUE when it is the active page
    // already, FALSE when index names no page.
    BOOL ActivatePage(int index);

    // The height of the row of tabs below the pages, with or without pages yet.
    int TabStripHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page ActivatePage showed last, -1 once it is deleted.
    int m_activated = -1;
};
