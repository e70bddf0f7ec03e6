#pragma once
// The response of one output's chain in a crossover group's response view: the product of every
// point of the chain's curve sets. The trace owns none of its points; it registers as their owner
// so that it follows their changes, and leaves them when it goes.
#include "CSharedPointSet.h"
#include "MeasuredResponseFile.h"

#include <string>

class CResponseMan;

class CResponseTrace : public CSharedPointSet {
public:
    CResponseTrace(int channel, CResponseMan* manager);

    // One more point of the chain: the trace becomes its owner and multiplies it in.
    void AddSource(CGraphPoint* point);
    void RecalcResponse() override;
    void Draw(QPainter* painter, CGraphFrame* graph) override;
    double GetResponseValue(double hz, CGraphFrame* graph) override;
    void AddPointResponse(CGraphPoint* point) override;
    void RemovePointResponse(CGraphPoint* point) override;
    void AddSourcesResponse() override;
    void RemoveSourcesResponse() override;
    BOOL IsTrace() const override { return TRUE; }
    BOOL HasMeasuredData() const override { return m_measured; }

    // Reads the whole file first; only a file that can be used replaces the measurement, so a
    // damaged one leaves the trace as it was. The result says why a file was refused and where.
    virtual MeasuredResponseFile::Result ImportFile(const std::string& path);
    // Back to the chain's own response: no measurement, no calibration.
    void ClearMeasurement();
    // The output's amplitude (dB) and receive delay (samples); only a measurement is calibrated.
    void SetCalibration(double dB, double samples);
    // Drops a source (its block is going away).
    BOOL RemovePoint(CGraphPoint* point) override;

    BOOL IsOff() const { return m_off; }
    void SetOff(BOOL off) { m_off = off; }
    CResponseMan* GetResponseManager() const { return m_responseManager; }

protected:
    CResponseMan* m_responseManager;
    BOOL m_off = FALSE;
    BOOL m_measured = FALSE;
};
