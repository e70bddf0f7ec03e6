#pragma once
#include "IEditorFrame.h"

#include <functional>
#include <string>

class QWidget;

// Creates the views of the editor tab bars by the class name that a block manager's
// ViewOpenRequest carries. Every view class that a manager names registers a factory here;
// the tab bar asks for the view while the manager's UM_ADDTAB is being handled, so the new
// view still finds its manager through g_pCurrentWndMan.
class CViewRegistry
{
public:
    using Factory = std::function<QWidget*(const ViewOpenRequest& request, QWidget* parent)>;

    // FALSE when the name is empty, the factory is empty or the name is taken already: the
    // first registration of a name stays, so a later one cannot swap a view silently.
    static bool Register(const std::string& viewClass, Factory factory);
    static bool Unregister(const std::string& viewClass);
    static bool IsRegistered(const std::string& viewClass);

    // The new view, a child of parent; nullptr when no factory has that name or it made none.
    static QWidget* CreateView(const ViewOpenRequest& request, QWidget* parent);

    // Registers a page class constructible from its parent widget.
    template <class TPage>
    static bool RegisterPage(const std::string& viewClass)
    {
        return Register(viewClass, [](const ViewOpenRequest&, QWidget* parent) -> QWidget* { return new TPage(parent); });
    }
};

// Registers a page class under its own name when the program starts. The object file that
// holds this line must be linked in: a static library drops object files nothing refers to,
// so a folder of views either links whole or registers through a function the program calls.
#define Q5_REGISTER_TAB_VIEW(PageClass) \
    static const bool s_registered##PageClass = CViewRegistry::RegisterPage<PageClass>(#PageClass)
