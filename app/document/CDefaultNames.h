#pragma once
#include "IDefaultNames.h"

#include <QCoreApplication>

// A new unit's memory names in the user's language ("メモリー 1" on a Japanese desktop), as the
// status window and the print area number the memories. Installs itself for its lifetime.
// Names a unit already holds, received or loaded, are never renamed: only a unit the program
// makes takes these.
class CDefaultNames : public IDefaultNames
{
    Q_DECLARE_TR_FUNCTIONS(CDefaultNames)

public:
    CDefaultNames();
    ~CDefaultNames() override;
    CDefaultNames(const CDefaultNames&) = delete;
    CDefaultNames& operator=(const CDefaultNames&) = delete;

    std::string MemoryName(int number) const override;

private:
    IDefaultNames* m_previous;
};
