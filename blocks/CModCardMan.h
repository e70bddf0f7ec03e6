#pragma once
#include "CWndMan.h"

// What every input module card manager offers: the status the unit reports for each input of
// the card (system record 267 + input, read only).
class CModCardMan : public CWndMan
{
    DECLARE_DYNAMIC(CModCardMan)
public:
    explicit CModCardMan(CDataMan* store) : CWndMan(store) {}
    int GetChannelStatus(int input) const;
    int GetFsCode(int input) const;
    int GetEmphasis(int input) const;
    static const char* ChannelStatusText(int code);
    static const char* FsText(int code);
    static const char* EmphasisText(int emphasis);
    // The status is the unit's report: it means something only while the document is on line.
    BOOL IsConnected() const;

private:
    DWORD StatusWord(int input) const;
};
