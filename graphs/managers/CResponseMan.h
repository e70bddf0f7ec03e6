#pragma once
// The "Xover Response" manager of one crossover group: a trace per output of the group, the
// product of that output's crossover band, driver alignment and filter block, and their sum.
#include "CEQMan.h"
#include "MeasuredResponseFile.h"

#include <string>
#include <vector>

class CCombinedTrace;
class CDev0853;
using COLORREF = DWORD;
class CResponseTrace;

class CResponseMan : public CEQMan {
    DECLARE_DYNAMIC(CResponseMan)
public:
    static constexpr int kMaxRows = 4;
    static constexpr int kCombinedRow = 4;

    CResponseMan(CDataMan* store, int memory);

    // The group headed by output block: one trace slot per output of the group.
    void InitBlock(int block);
    // The trace of output from every point of every curve set of chain.
    CResponseTrace* AddTrace(int output, const CCurveSetList* chain);
    CCombinedTrace* AddCombinedTrace();
    // The trace of member i (the combined trace after the last member).
    CResponseTrace* GetTrace(int i) const;
    CCombinedTrace* GetCombinedTrace() const;
    int GetFirstOutput() const { return m_firstOutput; }
    int GetGroupSize() const { return m_groupSize; }

    void SetShow(int row, BOOL show);
    BOOL GetShow(int row) const;
    void SetOff(int row, BOOL off);
    BOOL GetOff(int row) const;
    std::string GetRowName(int row) const;
    // The curve colour of a row (row 4: the combined trace); SetRowColour stores a new one for
    // the trace's channel and tells the views with that same channel. TRUE when it changed.
    COLORREF GetRowColour(int row) const;
    BOOL SetRowColour(int row, COLORREF colour);
    // The row a curve colour index belongs to, or -1.
    int RowOfChannel(int channel) const;

    // Measured responses. ImportRow reads the file into the row's trace; on success the path is
    // kept for the output and every measurement gets the calibration of the first one. A file
    // that cannot be used changes nothing.
    MeasuredResponseFile::Result ImportRow(int row, const std::string& path);
    // The stored files of the outputs whose traces hold no measurement yet, read again; what
    // the files that no longer read gave, for the view to report.
    std::vector<MeasuredResponseFile::Result> ReloadImports();
    void ReleaseImports();
    BOOL AnyMeasured() const;
    BOOL AnyMeasuredBesides(const CResponseTrace* trace) const;

    // The calibration: amplitude in dB, receive delay in samples at 48 kHz, of the first
    // measured output (of the first output when none is measured).
    double GetAmplitude() const;
    double GetDelay() const;
    void SetAmplitude(double dB);
    void SetDelay(double samples);
    void CacheCalibration();
    void RestoreCalibration();

    // An output's stored calibration, and a new amplitude stored for every measured output
    // without recalculating the traces.
    double GetStoredAmplitude(int output) const;
    double GetStoredDelay(int output) const;
    void StoreMeasuredAmplitude(double dB);

    int GetDisplayKind(int graph) const override { return GetDisplayOption(graph); }
    std::string GetTitle() const override { return "Xover Response"; }

    static constexpr double kMaxDelay = 32767.0;

private:
    void RedrawGraphs();
    CDev0853* GetDev() const;
    int FirstCalibratedOutput() const;
    void ApplyCalibration(double dB, double samples);

    int m_firstOutput = 0;
    int m_groupSize = 0;
    BOOL m_show[kMaxRows + 1] = {TRUE, TRUE, TRUE, TRUE, TRUE};
    BOOL m_off[kMaxRows] = {FALSE, FALSE, FALSE, FALSE};
    double m_cachedAmplitude = 0.0;
    double m_cachedDelay = 0.0;
};
