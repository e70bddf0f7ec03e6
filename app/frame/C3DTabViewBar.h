#pragma once
#include "IEditorFrame.h"

#include <QDockWidget>

class QTabWidget;

// The unit bar on the frame's left: the "Unit Tree" and "Unit List" pages in a tab widget
// with its tabs along the bottom. Its tab widget is no editor container, so its pages keep
// behaving as their plain views.
class C3DTabViewBar : public QDockWidget
{
    Q_OBJECT

public:
    explicit C3DTabViewBar(QWidget* parent = nullptr);
    ~C3DTabViewBar() override;

    QTabWidget* GetContainer() const { return m_container; }
    // Adds page at the end; the bar takes it.
    void AddPage(QWidget* page, const QString& title);
    // Adds a page of the request's view class from the view registry; FALSE when the class
    // is unknown.
    bool AddViewPage(const ViewOpenRequest& request);
    // The two standard pages, "Unit Tree" (CDeviceTreeTabView) and "Unit List"
    // (CUnitTabView), for the document; a page whose view is not registered is left out.
    int AddUnitPages(IUnitDocument* document);
    // The same two pages made by the caller; the bar takes them.
    void AddUnitPages(QWidget* tree, QWidget* list);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* m_container;
};
