/*
 * Installs itself as the current default-names provider for its lifetime and gives the slot back
 * when destroyed.
 */
#include "CDefaultNames.h"
#include "CDeviceMan.h"
#include "CShiftJisText.h"

namespace {

std::string UnitBytes(const QString& name)
{
    return CShiftJisText::FromUnicode(name, CDeviceMan::kNameLength);
}

} // namespace

CDefaultNames::CDefaultNames() : m_previous(SetDefaultNames(this)) {}

CDefaultNames::~CDefaultNames()
{
    // The previous provider is put back only while this one is still installed.
    if (GetDefaultNames() == this)
        SetDefaultNames(m_previous);
}

std::string CDefaultNames::MemoryName(int number) const
{
    return UnitBytes(tr("Memory %1").arg(number));
}
