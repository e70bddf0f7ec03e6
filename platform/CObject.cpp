/*
 * Supplies CObject's run-time class and the by-name registry that IMPLEMENT_SERIAL fills during
 * static initialisation and that FromName reads for archive extraction.
 */
#include "CObject.h"

#include <map>
#include <string>

namespace {

std::map<std::string, const CRuntimeClass*, std::less<>>& Registry()
{
    // A function-local static, so the map exists before a registrar in another translation unit
    // first uses it.
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}

} // namespace

const CRuntimeClass CObject::runtimeClass = {"CObject", 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &runtimeClass;
}

void CObject::Serialize(CArchive&)
{
}

bool CObject::IsKindOf(const CRuntimeClass* base) const
{
    return GetRuntimeClass()->IsDerivedFrom(base);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Walks the base chain starting at this class, so a class counts as derived from itself; the
    // null base of CObject ends the walk.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    const auto& registry = Registry();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void CRuntimeClass::Register(const CRuntimeClass* runtimeClass)
{
    Registry()[runtimeClass->m_lpszClassName] = runtimeClass;
}
