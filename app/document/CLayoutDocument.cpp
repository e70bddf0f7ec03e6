/*
 * Fits the document and main frame to the layout views' interface. Most calls forward straight on;
 * the real work is relaying CMiraDoc's two signals. viewMessage delivers a non-hint message with
 * its parameters to each view at once. viewsUpdated then repeats the same number without them, and
 * m_pendingDuplicate lets OnDocumentHint drop that repeat. Both delivery loops walk a copy of the
 * view list and skip views removed in the meantime.
 */
#include "CLayoutDocument.h"

#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CQtClipboard.h"
#include "IClipboard.h"
#include "PaintInvalidNow.h"
#include "UserMessages.h"

#include <QMimeData>

#include <algorithm>

namespace {

// Dragged data in the unit's formats, read where it is dropped.
class CMimeClipboardData : public IClipboardData
{
public:
    // Keeps a reference, so the QMimeData must outlive this wrapper.
    explicit CMimeClipboardData(const QMimeData& data) : m_data(data) {}
    bool HasFormat(const std::string& format) const override
    {
        // A format that CQtClipboard maps to no MIME type counts as absent.
        const QString type = CQtClipboard::MimeTypeFor(format);
        return !type.isEmpty() && m_data.hasFormat(type);
    }
    bool GetData(const std::string& format, std::vector<BYTE>* bytes) const override
    {
        // A null output or an absent format fails without touching bytes.
        if (!bytes || !HasFormat(format))
            return false;
        const QByteArray raw = m_data.data(CQtClipboard::MimeTypeFor(format));
        bytes->assign(raw.begin(), raw.end());
        return true;
    }

private:
    const QMimeData& m_data;
};

// The update hints among the numbers the document sends its views; the rest are messages.
bool IsHint(int number)
{
    // Numbers listed here travel to views as hints through OnUpdate. Any other number is treated
    // as a message by both signal handlers.
    switch (number) {
    case UM_DOCSAVED:
    case UM_UNITADDED:
    case UM_DOCLOADED:
    case UM_UNITDELETED:
    case UM_UNITSELECTED:
    case UM_UNITCONFIGCHANGED:
    case UM_UNITIOCHANGED:
    case UM_UNITRECONFIGURED:
    case UM_PARAMETERSCHANGED:
    case UM_MODULECONFIGCHANGED:
    case UM_OFFLINE:
        return true;
    default:
        return false;
    }
}

} // namespace

CLayoutDocument::CLayoutDocument(CMiraDoc& document, CMainFrame& frame) : m_document(document), m_frame(frame)
{
    connect(&m_document, &CMiraDoc::viewsUpdated, this, &CLayoutDocument::OnDocumentHint);
    connect(&m_document, &CMiraDoc::viewMessage, this, [this](unsigned message, quintptr wParam, qintptr lParam) {
        // A hint number reaches the views as a hint, through the announcement that follows.
        if (IsHint(static_cast<int>(message)))
            return;
        OnDocumentMessage(message, wParam, lParam);
        // This is set after delivery so that the viewsUpdated carrying the same number is
        // swallowed once.
        m_pendingDuplicate = static_cast<int>(message);
    });
}

CLayoutDocument::~CLayoutDocument() = default;

// Only slot 0 holds a unit; any other slot gives null.
CDeviceMan* CLayoutDocument::GetUnitAt(int slot) const { return slot == 0 ? m_document.GetUnit() : nullptr; }

QString CLayoutDocument::GetTitle() const { return m_document.GetTitle(); }

BOOL CLayoutDocument::IsOnline() const { return m_document.IsOnline(); }

int CLayoutDocument::GetConnectionMode() const { return m_document.GetConnectionMode(); }

BOOL CLayoutDocument::CanEditNames() const { return static_cast<const IUnitDocument&>(m_document).CanEditNames(); }

BOOL CLayoutDocument::CanChangeUnitConfiguration() const
{
    return static_cast<const IUnitDocument&>(m_document).CanChangeUnitConfiguration();
}

BOOL CLayoutDocument::CanEditUnit() const { return m_document.CanEditUnit(); }

CUndoHistory* CLayoutDocument::GetUndoHistory() { return m_document.GetUndoHistory(); }

CUndoHistory* CLayoutDocument::GetRedoHistory() { return m_document.GetRedoHistory(); }

void CLayoutDocument::UpdateAllViews(ILayoutView* sender, int hint, CDeviceMan* unit)
{
    // A view may go away while the hint travels (a unit deleted): walk a copy.
    const std::vector<ILayoutView*> views = m_views;
    for (ILayoutView* view : views) {
        // The live list is checked, so a view removed by an earlier OnUpdate is not called. The
        // sender is skipped, and a null sender skips no view.
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, unit);
    }
}

void CLayoutDocument::AddView(ILayoutView* view)
{
    // Null and already registered views are ignored, so each view hears each hint only once.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CLayoutDocument::RemoveView(ILayoutView* view)
{
    // Removing a view that is not registered does nothing.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CLayoutDocument::RouteCommand(int id) { m_frame.OnCommand(id); }

void CLayoutDocument::UpdateCommand(CCmdUI& state) { m_frame.GetCommandState(state); }

void CLayoutDocument::RepaintMainWindow() { PaintInvalidNow(&m_frame); }

std::unique_ptr<IClipboardData> CLayoutDocument::ClipboardDataFrom(const QMimeData* data)
{
    // Without MIME data there is no clipboard data to read.
    if (!data)
        return nullptr;
    // The wrapper refers to *data, so it must not be used after the drop's data is gone.
    return std::make_unique<CMimeClipboardData>(*data);
}

BOOL CLayoutDocument::CanPasteUnit(const IClipboardData* data) { return m_document.CanPasteUnit(data); }

void CLayoutDocument::PasteUnit(int slot, const IClipboardData* data) { m_frame.PasteUnit(slot, data); }

void CLayoutDocument::ShowMessage(const QString& text)
{
    // Without an application instance the message is dropped.
    if (CMiraApp* app = CMiraApp::Instance())
        app->ShowError(text);
}

void CLayoutDocument::OnDocumentHint(int hint, void* hintObject)
{
    // Example: message 0x500 (no hint) arrives on viewMessage, the views get it with its
    // parameters, and the marker becomes 0x500. The viewsUpdated(0x500) that follows is dropped
    // here and the marker goes back to -1.
    if (hint == m_pendingDuplicate) {
        m_pendingDuplicate = -1;
        return;
    }
    // Hints reach every view's OnUpdate with no sender, and the hint object is cast to the unit.
    if (IsHint(hint)) {
        UpdateAllViews(nullptr, hint, static_cast<CDeviceMan*>(hintObject));
        return;
    }
    // A non-hint number that came without a preceding viewMessage reaches the views with zero
    // parameters.
    OnDocumentMessage(static_cast<unsigned>(hint), 0, 0);
}

void CLayoutDocument::OnDocumentMessage(unsigned message, quintptr wParam, qintptr lParam)
{
    // The loop walks a copy for the same reason as UpdateAllViews: a view may remove itself while
    // handling the message.
    const std::vector<ILayoutView*> views = m_views;
    for (ILayoutView* view : views) {
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnViewMessage(message, wParam, lParam);
    }
}
