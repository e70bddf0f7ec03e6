/*
 * Keeps one name-to-factory map for the whole program. Register adds a name only once, and
 * CreateView looks up the request's class name and calls that factory with the request and the
 * parent.
 */
#include "CViewRegistry.h"

#include <map>

namespace {

std::map<std::string, CViewRegistry::Factory>& Factories()
{
    // Built on first use: registrations run from static initialisers in any order.
    static std::map<std::string, CViewRegistry::Factory> factories;
    return factories;
}

} // namespace

bool CViewRegistry::Register(const std::string& viewClass, Factory factory)
{
    if (viewClass.empty() || !factory)
        return false;
    return Factories().emplace(viewClass, std::move(factory)).second;
}

bool CViewRegistry::Unregister(const std::string& viewClass)
{
    return Factories().erase(viewClass) > 0;
}

bool CViewRegistry::IsRegistered(const std::string& viewClass)
{
    return Factories().count(viewClass) > 0;
}

QWidget* CViewRegistry::CreateView(const ViewOpenRequest& request, QWidget* parent)
{
    const auto found = Factories().find(request.viewClass);
    if (found == Factories().end())
        return nullptr;
    // The factory's result is returned as is, so a factory that makes nothing also gives nullptr.
    return found->second(request, parent);
}
