#pragma once
// One editable element of a curve: an equaliser band here, a crossover edge, a gain or a
// feedback-suppressor filter in the derived classes. It reads its values from its records in the
// unit's parameter store, owns the coefficient objects of its response and keeps every curve that
// contains it (its owners) in step: divide out, recompute, multiply in.
#include "CEQCoef.h"
#include "COwningPtrArray.h"
#include "WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CCurveSet;
class CDataMan;
class CEQMan;
class CPageWriter;
struct ParamRecord;

class CGraphPoint {
public:
    explicit CGraphPoint(CCurveSet* curve);
    virtual ~CGraphPoint();
    CGraphPoint(const CGraphPoint&) = delete;
    CGraphPoint& operator=(const CGraphPoint&) = delete;

    // --- binding and coefficients ---------------------------------------------------------------
    virtual void Bind(int record, CDataMan* store, int reserved, BOOL update, int memory);
    // Rebuilds the coefficients from memory, computes them and has every owner recalculate.
    virtual void Refresh(int memory);
    virtual void DetachFromOtherOwners();
    // Divides out of every owner, recomputes (rebuilds the objects when rebuild is set or a type
    // changed) from the shown memory and multiplies in again.
    virtual void UpdateCoefficients(BOOL rebuild);
    // New coefficient objects for memory, with their parameters set but not computed.
    virtual void RebuildCoefficients(int memory);
    virtual int GetSectionCount() const { return 1; }
    // The coefficient kind of a section: an EQFilterType here; derived points use their own
    // keys and create the objects themselves.
    virtual int GetCoefClass(int section, int memory) const;
    virtual std::unique_ptr<CEQCoef> CreateCoef(int coefClass) const;

    // --- values (memory -1 = the shown memory) ----------------------------------------------------
    virtual int GetType(int memory) const;
    virtual double GetFrequency(int memory) const;
    virtual double GetGain(int memory) const;
    virtual int GetQIndex(int which, int memory) const;
    virtual double GetQ(int which, int memory) const;
    virtual double GetSectionFactor(int section, int memory) const;
    virtual int IsOn(int memory) const;
    virtual BOOL IsBlockOn(int memory) const;
    virtual BOOL IsInverted(int memory) const;
    virtual BOOL HasFrequency(int memory) const;
    virtual BOOL HasGain(int memory) const;
    virtual BOOL HasQ(int memory) const;
    virtual BOOL HasQ2(int which, int memory) const;
    virtual double GetMinFrequency(int type) const;
    virtual double GetMaxFrequency(int type) const;
    virtual double GetMinGain(int type) const;
    virtual double GetMaxGain(int type) const;
    virtual int GetMinQIndex(int type) const;
    virtual int GetMaxQIndex(int type) const;
    // Not at its defaults in memory: the bands with a gain count only when it is not 0 dB.
    virtual BOOL IsActive(int memory) const;
    virtual BOOL IsLinked() const;
    virtual BOOL IsCrossPoint() const { return FALSE; }
    virtual BOOL CanEdit() const;

    // --- texts and print ------------------------------------------------------------------------
    virtual std::string GetTypeName(int memory) const;
    virtual std::string GetTypeText(int memory) const;
    virtual std::string GetFrequencyText(int memory) const;
    virtual std::string GetGainText(int memory) const;
    virtual std::string GetQText(int memory) const;
    virtual std::string GetQ2Text(int memory) const;
    virtual std::string GetOnText(int memory) const;
    virtual std::string GetPolarityText(int memory) const;
    // One band row: number, type, frequency, gain, Q and on/off cells of the given widths.
    virtual void PrintRow(CPageWriter* writer, int index, const int widths[6], int memory);
    virtual void PrintSummary(CPageWriter*, int) {}

    // --- owners ---------------------------------------------------------------------------------
    void AddOwner(CCurveSet* owner);
    void RemoveOwner(CCurveSet* owner);
    void RecalcOwners();
    void AddToOwners();
    void RemoveFromOwners();
    virtual void InvalidateOwners();
    const std::vector<CCurveSet*>& GetOwners() const { return m_owners; }

    CCurveSet* GetCurve() const { return m_curve; }
    int GetRecord() const { return m_record; }
    CDataMan* GetStore() const { return m_store; }
    BOOL IsSelected() const { return m_selected; }
    const COwningPtrArray<CEQCoef>& GetCoefficients() const { return m_coefficients; }

    static constexpr int kNoRecord = -1;

protected:
    // Starts a band row of the first columns cells: its rules above and below, and its number.
    static void BeginPrintRow(CPageWriter* writer, int index, const int widths[6], int columns);
    // The equaliser manager of the point's curve, or null.
    CEQMan* GetEQMan() const;
    // The block type the manager reports (2 for the input HPF/PEQ block), 0 without one.
    int GetBlockType() const;
    // The point is the high-pass of an input's HPF/PEQ block.
    BOOL IsInputHighPass() const;
    const ParamRecord* Record(int offset, int memory) const;
    DWORD Word(int offset, int memory) const;
    // Step 3 of UpdateCoefficients: the parameters of every object from the shown memory.
    void SetCoefficientParams(int memory);

    COwningPtrArray<CEQCoef> m_coefficients;
    std::vector<int> m_coefClasses;
    CCurveSet* m_curve;
    std::vector<CCurveSet*> m_owners;
    BOOL m_selected = FALSE;
    int m_record = kNoRecord;
    CDataMan* m_store = nullptr;
};
