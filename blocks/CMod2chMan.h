#pragma once
#include "CModCardMan.h"
#include "IMicCardInfo.h"

#include <memory>
#include <string>

// The mic/line input card (module code 1): phantom power and input sensitivity per input.
class CMod2chMan : public CModCardMan
{
    DECLARE_DYNAMIC(CMod2chMan)
public:
    static constexpr int kUndoValue = 0;
    static constexpr int kUndoProtect = 2;

    CMod2chMan(CDataMan* store, int memory);
    void ClearCurrentInput() { m_lastInput = 0; }
    int GetLastInput() const { return m_lastInput; }

    virtual int GetPhantom(int input, int memory) const;
    virtual int GetPad(int input, int memory) const;
    // shown: the state the view showed before the click (1 = On); the other one is stored.
    virtual void SetPhantomPower(int input, int shown);
    virtual void SetPad(int input, int index);
    virtual void ApplyReplayed(int channel, int record, const DWORD* values);

    void CopyToPartner(int input);
    bool IsStereoLinkedInput(int input) const;
    static int GetInputPartner(int input) { return input >= 0 && input < 12 ? input ^ 1 : -1; }
    BOOL CanEdit(int input) const;
    static const char* PadText(int index);
    // The card's own interface for plug-ins.
    IMicCardInfo* GetMicCardInfo();

    void RecordUndo(int index, int type, int record, int code, int wholeUnit) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintRow(CPageWriter* writer, int input, int memory) override;
    BOOL ResetElement(int index, int type) override;
    BOOL PasteElement(int index, int type, CArchive& ar, int kind) override;

private:
    void WriteTopByte(int record, int value);
    std::vector<int> ElementRecords(int slot) const;

    int m_lastInput = 0;
    std::unique_ptr<IMicCardInfo> m_cardInfo;
};
