#pragma once
#include "IDefaultNames.h"

#include <QCoreApplication>

// A new unit's channel and memory names in the user's language ("入力 1", "メモリー 1" on a
// Japanese desktop). Installs itself for its lifetime. Names the unit already holds, received
// or loaded, are never renamed: only a unit the program makes takes these.
class CDefaultNames : public IDefaultNames
{
    Q_DECLARE_TR_FUNCTIONS(CDefaultNames)

public:
    CDefaultNames();
    ~CDefaultNames() override;
    CDefaultNames(const CDefaultNames&) = delete;
    CDefaultNames& operator=(const CDefaultNames&) = delete;

    std::string InputName(int number) const override;
    std::string OutputName(int number) const override;
    std::string MemoryName(int number) const override;

private:
    IDefaultNames* m_previous;
};
