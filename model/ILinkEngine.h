#pragma once
#include "WinTypes.h"

class CDataMan;
struct ParamRecord;

// Link transfer modes and scope bits shared by the parameter store and the link engine.
constexpr int LTM_SEND = 3; // send the records marked PRF_SEND
constexpr int LTM_READ = 4; // read the records marked PRF_READ

constexpr int SCOPE_SYSTEM = 1; // the 512 system records, link addresses index + 905
constexpr int SCOPE_MEMORY = 2; // the 905 records of the transfer memory, link addresses index

// What the parameter store needs of the link engine. The engine (CCommLink, in link/)
// implements it; the model stays free of the link and is tested with a scripted engine.
class ILinkEngine
{
public:
    virtual ~ILinkEngine() = default;

    virtual bool IsOpen() const = 0;            // the port is open
    virtual int GetTransferMode() const = 0;    // LTM_SEND or LTM_READ
    virtual void SetTransferMode(int mode) = 0;
    virtual int GetScope() const = 0;           // SCOPE_ bits
    virtual void SetScope(int scope) = 0;
    // Runs one transfer of the store's marked records; FALSE when it failed.
    virtual int Transfer(CDataMan* store) = 0;
    // Compares two store images over the value bytes that the active link block table sends:
    // part 0 the memory rows (images of 905 records, skipRow739 leaves out the row of record
    // 739), part 1 the system rows (images of 512 records). TRUE at the first difference.
    virtual BOOL CompareStores(const ParamRecord* a, const ParamRecord* b, int part, BOOL skipRow739) const = 0;
};
