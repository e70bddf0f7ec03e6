#pragma once
#include "ElementType.h"
#include "WinTypes.h"

#include <vector>

// Where each block of a Q-530 channel lives among the 905 records of a memory and among the
// 512 system records, and the defaults of a new unit. The store's block lookups encode the
// same numbering; every operation of the unit takes its indexes from here.
struct Layout0853
{
    static constexpr int kMaxInputs = 12;
    static constexpr int kMaxOutputs = 8;
    static constexpr int kInputSlots = 6;
    static constexpr int kMatrixRows = 13; // the inputs and the mic bus row
    static constexpr int kMicBusRow = 12;
    static constexpr int kMicBusColumn = 8;
    static constexpr int kFilterBands = 6;
    static constexpr int kFbsFilters = 12;
    static constexpr int kMemories = 16; // Memory 1-16 of the unit

    // Memory records.
    static constexpr int Trim(int input, int line = 0) { return 5 * input + line; }
    static constexpr int Hpf(int input) { return 60 + 2 * input; }
    static constexpr int Peq(int input, int band) { return 84 + 6 * input + 3 * band; } // band 0, 1
    static constexpr int kHpfRecords = 2;  // a high-pass run: frequency, Q and on state
    static constexpr int kBandRecords = 3; // an equaliser band run (input PEQ, output filter)
    static constexpr int Gate(int input) { return 192 + 4 * input; }
    static constexpr int GateMode(int input) { return 240 + 2 * input; }
    static constexpr int GateDucker(int input) { return 264 + 2 * input; }
    static constexpr int kGateCommon = 288;
    static constexpr int InFaderLevel(int input) { return 289 + input; }
    static constexpr int InFaderWord(int input) { return 301 + input; }
    static constexpr int InFaderGroup(int input) { return 313 + input; }
    static constexpr int InFaderTrim(int input) { return 325 + input; }
    static constexpr int OutFaderLevel(int output) { return 350 + output; }
    static constexpr int OutFaderWord(int output) { return 358 + output; }
    static constexpr int OutFaderGroup(int output) { return 366 + output; }
    static constexpr int OutFaderTrim(int output) { return 374 + output; }
    static constexpr int XoverHead(int output) { return 382 + output; }
    static constexpr int XoverLowerBand(int output) { return 390 + 8 * output; }
    static constexpr int XoverUpperBand(int output) { return 394 + 8 * output; }
    static constexpr int XoverSecond(int output) { return 454 + output; }
    static constexpr int FilterBand(int output, int band) { return 462 + 18 * output + 3 * band; }
    static constexpr int OutComp(int output) { return 606 + 3 * output; }
    static constexpr int Delay(int output) { return 638 + output; }
    static constexpr int kEcho = 646;
    static constexpr int kFbsControl = 650;
    static constexpr int FbsFilter(int n) { return 651 + 4 * n; }
    static constexpr int CardWord1(int input) { return 699 + input; }
    static constexpr int CardWord2(int input) { return 711 + input; }
    static constexpr int SlotLineWord(int slot) { return 723 + slot; }
    static constexpr int InputPairLink(int input) { return 729 + input / 2; }
    static constexpr int OutputPairLink(int output) { return 735 + output / 2; }
    static constexpr int PairLink(bool inputSide, int channel)
    {
        return inputSide ? InputPairLink(channel) : OutputPairLink(channel);
    }
    static constexpr int kSpare739 = 739;
    static constexpr int MatrixRoute(int row) { return 740 + row; }
    static constexpr int Crosspoint(int row, int output) { return 753 + 8 * row + output; }
    static constexpr int kMatrixRest = 753; // the crosspoints and the rest of the matrix block
    static constexpr int kMatrixRestRecords = 116; // up to 868
    static constexpr int kMatrixLast = kMatrixRest + kMatrixRestRecords - 1;
    static constexpr int InComp(int input) { return 869 + 3 * input; }
    // Compatibility copies at the places of the older layout, for older readers: the input
    // comp triples (records 156-191) and the matrix routing words (337-349).
    static constexpr int kOldInComp = 156;
    static constexpr int kOldMatrixRoute = 337;

    // Items of the blocks whose records sit at fixed places: item k of the block of a channel.
    // Input EQ: 0 the high-pass, 1 and 2 the PEQ bands; any other item answers the high-pass.
    static constexpr int InputEqItem(int input, int item)
    {
        return item == 1 ? Peq(input, 0) : item == 2 ? Peq(input, 1) : Hpf(input);
    }
    // Gate: 0 the gate run, 1 the mode pair, 2 the ducker pair, 3 the word all inputs share.
    static constexpr int GateItem(int input, int item)
    {
        return item == 1 ? GateMode(input) : item == 2 ? GateDucker(input) : item == 3 ? kGateCommon : Gate(input);
    }
    // Faders: 0 the level, 1 the second word, 2 the fader-group mask, 3 the group trim.
    static constexpr int InFaderItem(int input, int item)
    {
        return item == 1 ? InFaderWord(input) : item == 2 ? InFaderGroup(input) : item == 3 ? InFaderTrim(input)
                                                                                            : InFaderLevel(input);
    }
    static constexpr int OutFaderItem(int output, int item)
    {
        return item == 1 ? OutFaderWord(output) : item == 2 ? OutFaderGroup(output) : item == 3 ? OutFaderTrim(output)
                                                                                                : OutFaderLevel(output);
    }
    // The matrix: the routing words of the rows, then the crosspoints and the rest of the block.
    static constexpr int MatrixItem(int item) { return MatrixRoute(0) + item; }
    // A two-channel card in slot s: items 0-3 are both card words of the slot's two inputs.
    static constexpr int CardItem(int slot, int item)
    {
        return item < 2 ? CardWord1(2 * slot + item) : CardWord2(2 * slot + item - 2);
    }
    // A crossover's items cycle through the lower band, the upper band and the second word.
    static constexpr int XoverItem(int output, int item)
    {
        return item % 3 == 0 ? XoverLowerBand(output) : item % 3 == 1 ? XoverUpperBand(output) : XoverSecond(output);
    }

    // The channel whose input EQ (high-pass or PEQ runs) or output filter bank holds record;
    // -1 for a record of neither.
    static constexpr bool IsHpfRecord(int record) { return record >= Hpf(0) && record < Hpf(kMaxInputs); }
    static constexpr int InputEqChannel(int record)
    {
        if (IsHpfRecord(record))
            return (record - Hpf(0)) / kHpfRecords;
        if (record >= Peq(0, 0) && record < Peq(kMaxInputs, 0))
            return (record - Peq(0, 0)) / (2 * kBandRecords);
        return -1;
    }
    static constexpr int FilterBankChannel(int record)
    {
        if (record >= FilterBand(0, 0) && record < FilterBand(kMaxOutputs, 0))
            return (record - FilterBand(0, 0)) / (kFilterBands * kBandRecords);
        return -1;
    }

    // The crossover head word: the high-pass edge option in bits 24-31, the low-pass edge
    // option in bits 16-23, the combination's link byte in bits 8-15 (0 not combined, 1 the
    // head of a combination, 2 and up its members). The edges borrow the last bands of the
    // output's filter bank, as many as the two options add up to.
    static constexpr int XoverHighPassOption(DWORD head) { return static_cast<int>((head >> 24) & 0xFF); }
    static constexpr int XoverLowPassOption(DWORD head) { return static_cast<int>((head >> 16) & 0xFF); }
    static constexpr int XoverLinkByte(DWORD head) { return static_cast<int>((head >> 8) & 0xFF); }
    static constexpr int XoverBorrowedBands(DWORD head) { return XoverHighPassOption(head) + XoverLowPassOption(head); }

    // System records. The store's own (current, transfer and shown memory, the stamps and the
    // slot word) are named in CDataMan.h.
    static constexpr int kSysUnitNumber = 4;
    static constexpr int kSysIoConfig = 5; // input count in bits 24-27, output count in bits 20-23
    static constexpr int SysInputLevel(int input) { return 25 + input; }
    static constexpr int SysOutputLevel(int output) { return 37 + output; }
    static constexpr int kSysMemoryAttributes = 47; // a write asks the unit for the memories' attributes
    static constexpr int kSysUnitMemory = 48;       // the unit's current memory minus 1
    static constexpr int kSysMonitorUnits = 49;
    static constexpr int kSysTransferActive = 50;
    static constexpr int kSysFbsStatus = 51; // top byte non-zero while an AUTO run goes on
    static constexpr int kSysNomStatus = 52;
    static constexpr int kSysDuckerPriority = 53;
    static constexpr int kSysUnitStatus = 54;
    static constexpr int SysInputLamp(int input) { return 55 + input; }
    static constexpr int SysInputChannelLamp(int input) { return 67 + input; }
    static constexpr int SysOutputChannelLamp(int output) { return 79 + output; }
    static constexpr int kSysDspVersion = 87;
    static constexpr int kSysCpuVersion = 88;
    // The security settings: they stay in the document and never travel to or from the unit
    // (no block of the link covers them).
    static constexpr int kSysAdminPassword = 89; // 89-92: the 16-byte administrator password block
    static constexpr int kAdminPasswordRecords = 4;
    static constexpr int kSysProtection = 93;    // 2-bit restriction levels of five groups of settings
    static constexpr int kProtectConfigurationShift = 0; // create, delete, reconfigure, paste the unit
    static constexpr int kProtectXoverShift = 2;         // crossover combination
    static constexpr int kProtectStereoLinkShift = 4;    // stereo links and fader groups
    static constexpr int kProtectNamingShift = 6;        // names and crossfade times
    static constexpr int kProtectNomShift = 8;           // NOM attenuation
    static constexpr int kSysStoreLevels = 94;   // 2-bit restriction level of storing into each memory
    static constexpr int kSysUnitName = 95;
    static constexpr int SysInputName(int input) { return 98 + 3 * input; }
    static constexpr int SysOutputName(int output) { return 134 + 3 * output; }
    static constexpr int SysMemoryName(int m) { return 158 + 3 * m; } // m 0-15
    static constexpr int kSysPanelLock = 206;
    static constexpr int SysInputDynLevel(int input) { return 224 + input; }    // level at the dynamics block
    static constexpr int SysOutputDynLevel(int output) { return 236 + output; }
    static constexpr int SysGateGain(int input) { return 244 + input; }
    static constexpr int kSysConnectMode = 256;
    static constexpr int kSysPortIndex = 257;
    static constexpr int kSysSpeedIndex = 258;
    static constexpr int kSysAnswerTimeout = 259;
    static constexpr int kSysPowerOnMemory = 262; // memory 0-15, or kPowerOnLastMemory
    static constexpr DWORD kPowerOnLastMemory = 128;
    static constexpr int kSysSlot9 = 265;
    // Module codes of the slot cards that have records of their own.
    static constexpr int kModuleTwoChannel = 1;        // two inputs, four card words
    static constexpr int kModuleLineSelect = 3;        // a line-select word per slot
    static constexpr int kModuleTwoChannel167 = 9;
    static constexpr int kModuleLineSelectDigital = 10; // line select that starts with line 1 selected
    // Module codes: slots 1-8 in the slot word (slot 1 in bits 28-31), slot 9 in bits 28-31 of
    // its own record.
    static constexpr int SlotModuleCode(DWORD slotWord, int slot) { return static_cast<int>((slotWord >> (28 - 4 * slot)) & 0xF); }
    static constexpr int Slot9ModuleCode(DWORD slot9) { return static_cast<int>(slot9 >> 28); }
    static constexpr int SysModuleStatus(int input) { return 267 + input; }
    static constexpr int SysContactIn(int pin) { return 279 + pin; }   // pin 0-31
    static constexpr int SysContactOut(int pin) { return 311 + pin; }  // pin 0-31
    static constexpr int SysCrossfade(int m) { return 343 + m; }       // m 0-15
    static constexpr int kContactPins = 32;

    // A new unit's line-select slot words (all lines mixed, or line 1 selected) and card words.
    static constexpr DWORD kSlotWordMixAll = 0x000F0A0A;
    static constexpr DWORD kSlotWordLine1 = 0x01010A0A;
    // What a module change writes into the slot word of a line-select card: all lines mixed,
    // or line 1 selected, with nothing in the low half.
    static constexpr DWORD kSlotChangeMixAll = 0x000F0000;
    static constexpr DWORD kSlotChangeLine1 = 0x01010000;
    static constexpr DWORD kCardWordDefault = 0x000A0A0A;
    static constexpr DWORD kFloat1000 = 0x447A0000; // 1000.0f

    // One write of the default layout: a single record (count 1) or a run of 2-4 records.
    struct Entry
    {
        int index;
        int count;
        ElementType type;
        DWORD values[4];
    };

    // The default memory image of a new unit, in the order in which it is written.
    // slotCodes[s] is the module code of input slot s (0-5).
    static std::vector<Entry> DefaultMemoryLayout(const int slotCodes[kInputSlots]);

    // Records a new unit leaves untouched (compatibility copies, spare and link words).
    static bool IsLaidOut(int index);

    // Where the store's group and sibling rules look for the partners of memory record index:
    // the records of the same block kind in every channel, so that a group or a set of siblings
    // can span channels. Blocks whose items lie in separate record sets (gate, faders) have one
    // span per set, so that a fader level follows only fader levels. A record outside every
    // span has only itself.
    struct RecordSpan
    {
        int first;
        int last;
    };
    static RecordSpan SyncSpan(int index);
};
