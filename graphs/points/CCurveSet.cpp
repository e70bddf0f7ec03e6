/*
 * Holds a curve's points in an owning array, keeps an optional response engine equal to the
 * product of every point's coefficient sections, and pushes changes to the attached graphs. Bind
 * and AddPoint create points through the virtual CreatePoint, so subclasses choose the point type;
 * RemovePoint deletes only points this set holds and merely unlinks points owned elsewhere. Points
 * call back through AddPointResponse and RemovePointResponse to divide their sections out of the
 * engine and multiply them back in, while RecalcResponse rebuilds the product from scratch. Curve
 * colours live in a twelve-entry table shared by every set, loaded lazily through an installable
 * reader and written back on each change.
 */
#include "CCurveSet.h"

#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CWndMan.h"
#include "Layout0853.h"
#include "UserMessages.h"

#include <QColor>
#include <algorithm>

namespace {

// Records below the output filter bank belong to blocks whose curves keep the built-in colours.
constexpr int kFirstOutputFilterRecord = Layout0853::FilterBand(0, 0);

// Packs red into the low byte, green into the next and blue into the third, e.g. Rgb(1, 2, 3)
// gives 0x030201.
constexpr COLORREF Rgb(int r, int g, int b)
{
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

// The built-in colours, one per channel index 0..11; GetDefaultColour reads them, and ResetColours
// and LoadColoursOnce copy them into the user's table.
constexpr COLORREF kBuiltIn[CCurveSet::kColourCount] = {
    Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(0, 0, 255),   Rgb(128, 0, 0), Rgb(0, 128, 0),   Rgb(0, 0, 128),
    Rgb(128, 128, 0), Rgb(0, 128, 128), Rgb(128, 0, 128), Rgb(255, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 255),
};

// The user's table starts as a copy of the built-in one and is shared by every curve set; the
// first load overwrites it from the profile.
COLORREF g_userColours[CCurveSet::kColourCount] = {
    kBuiltIn[0], kBuiltIn[1], kBuiltIn[2], kBuiltIn[3], kBuiltIn[4],  kBuiltIn[5],
    kBuiltIn[6], kBuiltIn[7], kBuiltIn[8], kBuiltIn[9], kBuiltIn[10], kBuiltIn[11],
};

// Out-of-range indexes take the nearest end entry, e.g. -3 maps to 0 and 15 maps to 11, so colour
// lookups never leave the table.
int ColourIndex(int index)
{
    return std::clamp(index, 0, CCurveSet::kColourCount - 1);
}

// Four bytes per colour, 48 for twelve; a profile value of any other size is ignored.
constexpr std::size_t kColourBytes = 4 * CCurveSet::kColourCount;

// Shared by all curve sets; SetColourProfile and ResetColours clear the flag so that the next load
// reads the profile again.
bool g_coloursLoaded = false;
CCurveSet::ColourReader g_readColours;
CCurveSet::ColourWriter g_writeColours;

void LoadColoursOnce()
{
    if (g_coloursLoaded)
        return;
    // The flag is set before reading, so a missing reader or a wrongly sized value still counts as
    // loaded and keeps the built-in colours until the flag is cleared.
    g_coloursLoaded = true;
    // Starting from the built-in colours means a failed read leaves them rather than earlier
    // values.
    std::copy(std::begin(kBuiltIn), std::end(kBuiltIn), std::begin(g_userColours));
    if (!g_readColours)
        return;
    const std::string bytes = g_readColours();
    if (bytes.size() != kColourBytes)
        return;
    for (int i = 0; i < CCurveSet::kColourCount; ++i) {
        // The cast to unsigned char comes before widening so that a byte of 0x80 or more does not
        // sign-extend into the higher bytes.
        const auto b = [&](int k) { return static_cast<COLORREF>(static_cast<unsigned char>(bytes[4 * i + k])); };
        // Little-endian: byte 4*i is the low byte, e.g. bytes 01 02 03 00 give 0x00030201.
        g_userColours[i] = b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
    }
}

// Serialises the user's table in the same layout LoadColoursOnce reads; it does nothing until a
// writer is installed.
void WriteColours()
{
    if (!g_writeColours)
        return;
    std::string bytes(kColourBytes, '\0');
    for (int i = 0; i < CCurveSet::kColourCount; ++i)
        for (int k = 0; k < 4; ++k)
            bytes[4 * i + k] = static_cast<char>((g_userColours[i] >> (8 * k)) & 0xFF);
    g_writeColours(bytes);
}

}  // namespace

CCurveSet::CCurveSet()
{
    // Every construction calls the load, but only the first after a reset or a new profile
    // actually reads.
    LoadColoursOnce();
}

void CCurveSet::SetColourProfile(ColourReader reader, ColourWriter writer)
{
    g_readColours = std::move(reader);
    g_writeColours = std::move(writer);
    // Clearing the flag makes the next constructor or SetLineColor reload through the new reader.
    g_coloursLoaded = false;
}

CCurveSet::~CCurveSet()
{
    // The points leave the other curves that hold them before they go.
    for (CGraphPoint* point : m_points.Elements())
        if (point)
            point->DetachFromOtherOwners();
    // Detaching first means no other curve still lists these points when the array is cleared.
    m_points.Clear();
}

CGraphPoint* CCurveSet::CreatePoint()
{
    return new CGraphPoint(this);
}

// Only memory 0 or below gets an engine, and an existing engine is kept; a set that has none skips
// Draw, RecalcResponse, MultiplyPoint and DividePoint.
void CCurveSet::CreateEngineFor(int memory)
{
    if (memory <= 0 && !m_engine)
        m_engine = std::make_unique<CResponseEngine>();
}

// Rebinding frees every old point from other curves and drops it, then creates one point per
// record in order. The engine is reset and each new point is multiplied in as it is made, which
// builds the product without a final rebuild.
void CCurveSet::Bind(int channel, CWndMan* manager, const std::vector<int>& records, CDataMan* store, int memory)
{
    for (CGraphPoint* point : m_points.Elements())
        if (point)
            point->DetachFromOtherOwners();
    m_points.DeleteAll();
    m_manager = manager;
    m_channel = channel;
    m_points.SetSize(static_cast<int>(records.size()));
    // Only the first record decides, and the flag is only ever set here, never cleared, so a set
    // once bound below the output filter records keeps the built-in colours.
    if (!records.empty() && records.front() < kFirstOutputFilterRecord)
        m_useDefaultColours = TRUE;
    CreateEngineFor(memory);
    if (m_engine)
        m_engine->Reset();
    for (std::size_t i = 0; i < records.size(); ++i) {
        CGraphPoint* point = CreatePoint();
        // Update TRUE computes the coefficients before MultiplyPoint reads them; the point's own
        // recalc of its owners runs before SetAt, so it sees only the points already stored.
        point->Bind(records[i], store, 0, TRUE, memory);
        MultiplyPoint(point);
        m_points.SetAt(static_cast<int>(i), point);
    }
}

// Unlike Bind, the point is appended, the graphs are told of it, and the engine is rebuilt whole
// rather than multiplied.
CGraphPoint* CCurveSet::AddPoint(int record, CDataMan* store, int memory)
{
    CreateEngineFor(memory);
    CGraphPoint* point = CreatePoint();
    point->Bind(record, store, 0, TRUE, memory);
    m_points.Add(point);
    for (CGraphFrame* graph : m_graphs)
        graph->OnPointAdded(point);
    RecalcResponse();
    InvalidateGraphs();
    return point;
}

BOOL CCurveSet::RemovePoint(CGraphPoint* point)
{
    if (m_points.Find(point) < 0) {
        // A foreign point that leaves this curve: it is not ours to delete.
        point->RemoveOwner(this);
        RecalcResponse();
        InvalidateGraphs();
        return TRUE;
    }
    // The graphs hear of the removal while the point is still alive.
    for (CGraphFrame* graph : m_graphs)
        graph->OnPointRemoved(point);
    // Other curves drop the point first, so none of them holds it after the delete.
    point->DetachFromOtherOwners();
    // The point is deleted only when Detach reports it; the rebuild that follows leaves it out of
    // the product.
    if (m_points.Detach(point))
        delete point;
    RecalcResponse();
    InvalidateGraphs();
    return TRUE;
}

// Folds a point's sections into the running product one coefficient at a time; DividePoint undoes
// it, so a changed point can be applied as divide-old then multiply-new.
void CCurveSet::MultiplyPoint(CGraphPoint* point)
{
    if (!m_engine || !point)
        return;
    for (const CEQCoef* coef : point->GetCoefficients().Elements())
        if (coef)
            m_engine->MultiplyIn(*coef);
}

void CCurveSet::DividePoint(CGraphPoint* point)
{
    if (!m_engine || !point)
        return;
    for (const CEQCoef* coef : point->GetCoefficients().Elements())
        if (coef)
            m_engine->DivideOut(*coef);
}

void CCurveSet::RecalcResponse()
{
    if (!m_engine)
        return;
    // The reset empties the product before the full chain goes in, so repeated calls do not
    // compound.
    m_engine->Reset();
    // The whole chain at once: the engine goes through the rows once for all of it.
    std::vector<const CEQCoef*> chain;
    for (CGraphPoint* point : m_points.Elements())
        if (point)
            chain.insert(chain.end(), point->GetCoefficients().Elements().begin(), point->GetCoefficients().Elements().end());
    m_engine->MultiplyIn(chain);
}

// Hooks the point calls around a coefficient change; a set without an engine ignores them.
void CCurveSet::AddPointResponse(CGraphPoint* point)
{
    MultiplyPoint(point);
}

void CCurveSet::RemovePointResponse(CGraphPoint* point)
{
    DividePoint(point);
}

// FALSE rebuilds a point's sections only where their class changed; each point divides itself out
// of its owners and multiplies back in.
void CCurveSet::UpdatePoints()
{
    for (CGraphPoint* point : m_points.Elements())
        if (point)
            point->UpdateCoefficients(FALSE);
}

void CCurveSet::Draw(QPainter* painter, CGraphFrame* graph)
{
    if (!m_engine)
        return;
    // COLORREF keeps red in the low byte, so it is unpacked that way for QColor, e.g. 0x00030201
    // becomes red 1, green 2, blue 3.
    const COLORREF colour = GetColour();
    // The clip is switched on only around the drawing and switched off afterwards.
    graph->SelectClip(painter, TRUE, nullptr);
    m_engine->DrawMagnitude(painter, graph, FALSE, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF),
                            static_cast<int>(Qt::SolidLine), 1);
    graph->SelectClip(painter, FALSE, nullptr);
}

void CCurveSet::InvalidateGraphs()
{
    for (CGraphFrame* graph : m_graphs)
        graph->Invalidate(TRUE);
}

void CCurveSet::AttachGraph(CGraphFrame* graph)
{
    // A graph is listed once; null is ignored.
    if (graph && std::find(m_graphs.begin(), m_graphs.end(), graph) == m_graphs.end())
        m_graphs.push_back(graph);
}

void CCurveSet::DetachGraph(CGraphFrame* graph)
{
    m_graphs.erase(std::remove(m_graphs.begin(), m_graphs.end(), graph), m_graphs.end());
}

int CCurveSet::GetPointCount() const
{
    return m_points.GetSize();
}

int CCurveSet::CountActivePoints(int memory) const
{
    int count = 0;
    // Null slots are skipped and do not count.
    for (int i = 0; i < GetPointCount(); ++i)
        if (const CGraphPoint* point = GetPoint(i); point && point->IsActive(memory))
            ++count;
    return count;
}

CGraphPoint* CCurveSet::GetPoint(int i) const
{
    return m_points.GetAt(i);
}

// The same lookup as GetPoint.
CGraphPoint* CCurveSet::GetPointAt(int i) const
{
    return m_points.GetAt(i);
}

CGraphPoint* CCurveSet::FindPointByRecord(int record) const
{
    for (CGraphPoint* point : m_points.Elements())
        if (point && point->GetRecord() == record)
            return point;
    return nullptr;
}

// Walks the array as a ring: the first point's previous is the last, e.g. with 3 points index 0
// gives index 2. A point not held here comes back unchanged.
CGraphPoint* CCurveSet::GetPrevPoint(CGraphPoint* point) const
{
    const int at = m_points.Find(point);
    const int size = m_points.GetSize();
    if (at < 0 || size == 0)
        return point;
    return m_points.GetAt(at == 0 ? size - 1 : at - 1);
}

// With 3 points, the last one at index 2 wraps to index 0.
CGraphPoint* CCurveSet::GetNextPoint(CGraphPoint* point) const
{
    const int at = m_points.Find(point);
    const int size = m_points.GetSize();
    if (at < 0 || size == 0)
        return point;
    return m_points.GetAt(at == size - 1 ? 0 : at + 1);
}

CGraphPoint* CCurveSet::GetSelectedPoint() const
{
    // The first selected point in array order, or null when none is.
    for (CGraphPoint* point : m_points.Elements())
        if (point && point->IsSelected())
            return point;
    return nullptr;
}

void CCurveSet::ReloadGraphScales()
{
    for (CGraphFrame* graph : m_graphs)
        graph->LoadScale();
}

void CCurveSet::AddListener(CCurveSet* listener)
{
    // Each listener is listed once; null is ignored.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

COLORREF CCurveSet::GetColour() const
{
    // The channel picks the entry in either table, clamped to 0..11.
    return m_useDefaultColours ? GetDefaultColour(m_channel) : GetUserColour(m_channel);
}

COLORREF CCurveSet::GetUserColour(int index)
{
    return g_userColours[ColourIndex(index)];
}

COLORREF CCurveSet::GetDefaultColour(int index)
{
    return kBuiltIn[ColourIndex(index)];
}

// Clearing the flag means the next constructor or SetLineColor reads the profile again over these
// built-in values.
void CCurveSet::ResetColours()
{
    std::copy(std::begin(kBuiltIn), std::end(kBuiltIn), std::begin(g_userColours));
    g_coloursLoaded = false;
}

void CCurveSet::SetLineColor(CWndMan* manager, int index, COLORREF colour)
{
    // An index outside 0..11 is dropped here, not clamped as the getters do.
    if (index < 0 || index >= kColourCount)
        return;
    // Loading first keeps the other colours from the profile in the table written back, and stops
    // a later first load from overwriting this change.
    LoadColoursOnce();
    g_userColours[index] = colour;
    WriteColours();
    if (manager)
        manager->SendToDocViews(UM_CURVECOLORCHANGED, static_cast<std::uintptr_t>(index), 0);
}
