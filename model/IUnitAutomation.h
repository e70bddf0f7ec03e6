#pragma once
#include "WinTypes.h"

#include <string>

class CWndMan;

// What a plug-in may ask of a unit: counts, names and type texts, and the shown memory.
// Nothing inside the program calls it.
class IUnitInfo
{
public:
    virtual ~IUnitInfo() = default;
    virtual int GetInputCount() const = 0;
    virtual int GetOutputCount() const = 0;
    virtual std::string GetUnitName() const = 0;
    virtual std::string GetInputName(int input) const = 0;
    virtual std::string GetOutputName(int output) const = 0;
    virtual std::string GetModelName() const = 0;
    virtual std::string GetInputTypeText(int input) const = 0;
    virtual std::string GetOutputTypeText(int output) const = 0;
    virtual std::string GetMemoryName(int memory) const = 0; // memory 0-15 for Memory 1-16
    // Writes the shown memory directly, without closing editors.
    virtual void SetCurrentMemory(int memory) = 0;
};

// The Q-530 unit's block managers and the layout answers a flow drawing needs, for plug-ins.
// A manager method creates the manager when its list is still empty and returns the first of
// the list, or null; memory -1 or 0 is the edit data, 1-16 that memory.
class IUnitBlocks
{
public:
    virtual ~IUnitBlocks() = default;
    virtual CWndMan* GetInputFaderMan(int memory) = 0;
    virtual CWndMan* GetInputCompMan() = 0;
    virtual CWndMan* GetMatrixMan() = 0;
    virtual CWndMan* GetOutputFaderMan(int memory) = 0;
    virtual CWndMan* GetOutputCompMan() = 0;
    virtual CWndMan* GetDelayMan(int memory) = 0;
    virtual CWndMan* GetInputPeqMan(int input, int memory) = 0;
    virtual CWndMan* GetInputEqMan(int input, int memory) = 0;
    virtual CWndMan* GetXoverMan(int output, int memory) = 0;
    virtual CWndMan* GetShortDelayMan(int output, int memory) = 0;
    virtual CWndMan* GetOutputFilterMan(int output, int memory) = 0;
    virtual CWndMan* GetSecondFilterMan(int output, int memory) = 0;
    virtual int GetXoverGroupHead(int output, int memory) = 0;
    virtual int GetXoverFlags(int output, int memory) = 0;
    virtual int GetInputEqVariant(int input, int memory) = 0;
    virtual int GetInputEqType(int input, int memory) = 0;
    virtual int GetXoverGroupSize(int output, int memory) = 0;
    virtual BOOL HasInputFader(int input, int memory) = 0;
    virtual BOOL HasMatchingDelayRecords(int output, int memory) = 0;
    virtual BOOL IsXoverCombined(int output, int memory) = 0;
    virtual BOOL UsesPeqManager(int channel, int memory) = 0;
    virtual BOOL IsOutputFilterEmpty(int output, int memory) = 0;
    virtual BOOL GetInputRowLayout(int channel, int request, int memory, int* width, int* height) = 0;
    virtual BOOL GetOutputRowLayout(int channel, int request, int memory, int* width, int* height) = 0;
    virtual int GetInputColumnType(int a, int column, int b) = 0;
    virtual int GetOutputColumnType(int row, int column, int memory) = 0;
    virtual std::string GetElementTypeName(int type) = 0;
    virtual std::string GetElementGroupText(int index, int type, int memory) = 0;
    virtual int GetElementProtectLevel(int index, int type, int memory) = 0;
    virtual CWndMan* GetModuleMan(int slot) = 0;
    virtual CWndMan* GetEchoMan() = 0;
    virtual CWndMan* GetFbsMan() = 0;
};
