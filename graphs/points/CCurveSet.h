#pragma once
// The model of one curve on a response graph: the graph points of one channel of a block and the
// response of their product. It owns its points and, for curves that are drawn, a response engine;
// it tells the graphs that draw it when points come and go, and keeps the curve colours.
#include "COwningPtrArray.h"
#include "CResponseEngine.h"
#include "WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDataMan;
class CGraphFrame;
class CGraphPoint;
class CWndMan;
class QPainter;

using COLORREF = DWORD;

class CCurveSet {
public:
    static constexpr int kColourCount = 12;

    CCurveSet();
    virtual ~CCurveSet();
    CCurveSet(const CCurveSet&) = delete;
    CCurveSet& operator=(const CCurveSet&) = delete;

    virtual CGraphPoint* CreatePoint();
    // Binds one point per record index; memory 0 or less gives the curve an engine.
    virtual void Bind(int channel, CWndMan* manager, const std::vector<int>& records, CDataMan* store, int memory);
    virtual void Draw(QPainter* painter, CGraphFrame* graph);
    virtual void InvalidateGraphs();
    virtual void RecalcResponse();
    virtual void AttachGraph(CGraphFrame* graph);
    virtual void DetachGraph(CGraphFrame* graph);
    virtual int GetPointCount() const;
    virtual int CountActivePoints(int memory) const;
    virtual CGraphPoint* GetPoint(int i) const;
    virtual CGraphPoint* GetPointAt(int i) const;
    virtual CGraphPoint* FindPoint(int record) const { return FindPointByRecord(record); }
    virtual CGraphPoint* FindPointByRecord(int record) const;
    virtual CWndMan* GetManager() const { return m_manager; }
    virtual CWndMan* GetOwnerManager() const { return m_manager; }
    virtual void SetSelected(BOOL selected) { m_selected = selected; }
    virtual double GetResponseValue(double, CGraphFrame*) { return 0.0; }
    virtual void AddPointResponse(CGraphPoint* point);
    virtual void AddSourcesResponse() {}
    virtual void RemovePointResponse(CGraphPoint* point);
    virtual void RemoveSourcesResponse() {}
    virtual void UpdatePoints();
    virtual void RefreshPoints() {}
    virtual CGraphPoint* GetHighPassPoint(int) const { return nullptr; }
    virtual CGraphPoint* FindHighPassPoint(int) const { return nullptr; }
    virtual CGraphPoint* GetLowPassPoint(int) const { return nullptr; }
    virtual CGraphPoint* FindLowPassPoint(int) const { return nullptr; }
    virtual CGraphPoint* GetThirdPoint(int) const { return nullptr; }
    virtual CGraphPoint* FindThirdPoint(int) const { return nullptr; }
    virtual BOOL IsTrace() const { return FALSE; }
    virtual BOOL HasMeasuredData() const { return FALSE; }
    virtual BOOL IsCombined() const { return FALSE; }
    // The record whose protection decides whether points without a record may be edited.
    virtual int GetEditRecord() const { return -1; }
    virtual int GetBandCount() const { return GetPointCount(); }
    virtual CGraphPoint* AddPoint(int record, CDataMan* store, int memory);
    virtual BOOL RemovePoint(CGraphPoint* point);
    virtual CGraphPoint* GetPrevPoint(CGraphPoint* point) const;
    virtual CGraphPoint* GetNextPoint(CGraphPoint* point) const;

    CGraphPoint* GetSelectedPoint() const;
    void ReloadGraphScales();
    void AddListener(CCurveSet* listener);
    const std::vector<CCurveSet*>& GetListeners() const { return m_listeners; }
    const std::vector<CGraphFrame*>& GetGraphs() const { return m_graphs; }

    int GetChannel() const { return m_channel; }
    BOOL IsSelected() const { return m_selected; }
    BOOL IsShown() const { return m_shown; }
    void SetShown(BOOL shown) { m_shown = shown; }
    BOOL UsesDefaultColours() const { return m_useDefaultColours; }
    CResponseEngine* GetEngine() const { return m_engine.get(); }
    // The curve's colour: entry channel of the built-in table or of the user's.
    COLORREF GetColour() const;

    // Stores the colour as entry index of the user's table and tells every view of the document.
    static void SetLineColor(CWndMan* manager, int index, COLORREF colour);
    static COLORREF GetUserColour(int index);
    static COLORREF GetDefaultColour(int index);
    // Back to the built-in colours (the program's start); the next curve set loads the user's
    // colours again.
    static void ResetColours();

    // Where the user's colours live: the raw-byte profile value "LineColor" (12 colours,
    // little-endian, 48 bytes). The application installs it; a value of another length is
    // ignored and the built-in colours stay.
    using ColourReader = std::function<std::string()>;
    using ColourWriter = std::function<void(const std::string&)>;
    static void SetColourProfile(ColourReader reader, ColourWriter writer);

protected:
    void CreateEngineFor(int memory);
    void MultiplyPoint(CGraphPoint* point);
    void DividePoint(CGraphPoint* point);

    BOOL m_useDefaultColours = FALSE;
    CWndMan* m_manager = nullptr;
    COwningPtrArray<CGraphPoint> m_points;
    std::unique_ptr<CResponseEngine> m_engine;
    int m_channel = 0;
    BOOL m_selected = FALSE;
    BOOL m_shown = TRUE;
    std::vector<CGraphFrame*> m_graphs;
    std::vector<CCurveSet*> m_listeners;
};
