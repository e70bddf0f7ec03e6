#include "CMiraDocContents.h"

#include "CArchive.h"
#include "CLinkPort.h"
#include "CLinkWaker.h"
#include "CProfile.h"
#include "CDev0853.h"
#include "CDeviceMan.h"
#include "CDocumentFile.h"
#include "CException.h"
#include "CMemFile.h"
#include "CShiftJisText.h"
#include "CommandIds.h"
#include "IClipboard.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The owner of units while they are read: a load that fails halfway must not touch the open
// document (not even its modified flag), so the units meet the real document only afterwards.
class CLoadingDocument final : public IUnitDocument
{
public:
    void SetModifiedFlag(BOOL) override {}
};

CMiraDoc::FileResult ResultOf(const CArchiveException& error)
{
    return error.m_cause == CArchiveException::endOfFile ? CMiraDoc::FileResult::Truncated
                                                         : CMiraDoc::FileResult::UnexpectedFormat;
}

} // namespace

void CMiraDoc::InitUnits()
{
    m_contents = std::make_unique<Contents>(m_profile);
    CCommLink& link = m_contents->link;
    auto port = std::make_unique<CLinkPort>(&m_contents->linkSettings);
    port->SetDataNotify([waker = m_linkWaker.get()] { waker->Notify(); });
    link.SetPort(std::move(port));
    link.SetHost(this);
    link.SetLamp(&m_commLamp);
    // Read when the engine is built and written straight back, so that the value exists.
    const QString section = QStringLiteral("Settings");
    const QString entry = QStringLiteral("Disable-Polling-Send");
    const int pollingDisabled = m_profile.GetProfileInt(section, entry, 0);
    m_profile.WriteProfileInt(section, entry, pollingDisabled);
    link.SetPollingDisabled(pollingDisabled);
}

BOOL CMiraDoc::IsOnline() const { return m_contents && m_contents->link.IsOpen() ? TRUE : FALSE; }

void CMiraDoc::ConnectStore(CDeviceMan* unit)
{
    CDataMan& store = unit->GetDataMan();
    store.SetLink(&m_contents->link);
    m_contents->link.AttachDataMan(&store);
    m_contents->registry.Add(&store);
}

void CMiraDoc::DisconnectStore(CDeviceMan* unit)
{
    CDataMan& store = unit->GetDataMan();
    m_contents->link.DetachDataMan(&store);
    store.SetLink(nullptr);
    m_contents->registry.Remove(&store);
}

void CMiraDoc::PostToViews(int message)
{
    PostFromLink([this, message] { emit viewsUpdated(message, nullptr); });
}

namespace {
// How soon posts held back by a step of the link are looked at again.
constexpr int kLinkPostsHeldMs = 10;
} // namespace

void CMiraDoc::PostFromLink(std::function<void()> delivery)
{
    m_linkPosts.push_back(std::move(delivery));
    if (!m_linkPostsDue->isActive())
        m_linkPostsDue->start(0);
    // Like every message the framework posted, it is followed by an idle pass once handled:
    // the pass delivers it first if its own timer has not yet.
    emit idleWanted();
}

void CMiraDoc::DeliverLinkPosts()
{
    m_linkPostsDue->stop();
    // A step of the link waits further down the stack and its windows turn the event loop:
    // what the link brought is told once the step has ended, so that nothing heard (a change
    // list to read back) starts a step inside it.
    if (m_contents->link.IsInStep()) {
        if (!m_linkPosts.empty())
            m_linkPostsDue->start(kLinkPostsHeldMs);
        return;
    }
    // Taken out first: what a view does on hearing may post again, into a fresh queue.
    std::vector<std::function<void()>> posts;
    posts.swap(m_linkPosts);
    for (const auto& deliver : posts)
        deliver();
}

void CMiraDoc::ReleaseUnits()
{
    ClearUnits();
    m_contents.reset();
}

void CMiraDoc::ClearUnits()
{
    if (CDeviceMan* unit = m_contents->Unit())
        DisconnectStore(unit);
    m_contents->units->DeleteAll();
    m_contents->link.ResetUnitSlots();
    m_contents->registry.RemoveAll();
    m_contents->undo.reset();
    m_contents->redo.reset();
}

void CMiraDoc::CreateHistories()
{
    // Without a depth limit: every edit since the document was opened can be undone.
    if (!m_contents->undo)
        m_contents->undo = std::make_unique<CUndoHistory>(this, 0);
    if (!m_contents->redo)
        m_contents->redo = std::make_unique<CUndoHistory>(this, 0);
}

CUndoHistory* CMiraDoc::GetUndoHistory() { return m_contents->undo.get(); }
CUndoHistory* CMiraDoc::GetRedoHistory() { return m_contents->redo.get(); }

void CMiraDoc::BeginWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CMiraDoc::EndWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

CDeviceMan* CMiraDoc::GetUnit() const { return m_contents->Unit(); }
BOOL CMiraDoc::HasUnit() const { return m_contents->Unit() != nullptr; }

void CMiraDoc::AttachUnit(CDeviceMan* unit)
{
    // The store joins the registry before anything writes to it: every write passes through it.
    m_contents->units->SetUnit(0, unit);
    unit->SetDocument(this);
    unit->SetDeviceArray(m_contents->units.get());
    // The document's one slot holds unit ID 1; the engine puts the store in that unit's slot.
    unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value = 1;
    ConnectStore(unit);
    m_currentMemory = -1;
}

BOOL CMiraDoc::InstallUnit(CDeviceMan* unit)
{
    if (!unit)
        return FALSE;
    if (m_contents->Unit()) {
        delete unit;
        return FALSE;
    }
    AttachUnit(unit);
    OnUnitAdded(unit);
    return TRUE;
}

CDev0853* CMiraDoc::CreateUnit(int id, BOOL useDefaults)
{
    // Without useDefaults the configuration sheet builds the unit from its pages.
    if (!useDefaults)
        return CreateUnitFromSheet(id);
    if (id != 1 || m_contents->Unit())
        return nullptr;
    auto* unit = new CDev0853;
    AttachUnit(unit);
    unit->InitDefaultUnit();
    AddNewUnit(unit);
    return unit;
}

void CMiraDoc::AddNewUnit(CDev0853* unit)
{
    unit->CopyCommSettings(m_commSettings.connectMode, m_commSettings.portIndex, m_commSettings.speedIndex,
                           m_commSettings.timeout);
    unit->FinishNewUnit(CDeviceMan::CurrentTimeStamp());
    m_currentMemory = -1;
    OnUnitAdded(unit);
}

BOOL CMiraDoc::DeleteUnit()
{
    CDeviceMan* unit = m_contents->Unit();
    if (!unit)
        return FALSE;
    ClearUndoHistory();
    emit mainWindowMessage(UM_REMOVEALLTABS, 0, 0);
    emit viewsUpdated(UM_UNITDELETED, unit);
    DisconnectStore(unit);
    delete m_contents->units->Detach(0);
    m_currentMemory = -1;
    emit mainWindowMessage(UM_UNITDELETED, 0, 0);
    UpdateGroupRanges();
    return TRUE;
}

PasteResult CMiraDoc::CheckPasteUnit(const IClipboardData* data) const
{
    if (IsOnline())
        return PasteResult::Online;
    if (!CanEditUnit())
        return PasteResult::NotEditable;
    if (!CanChangeUnitConfiguration())
        return PasteResult::NotPermitted;
    const IClipboardData* source = data ? data : GetClipboard();
    if (!source || !source->HasFormat(kUnitDataFormat))
        return PasteResult::NoData;
    return PasteResult::Done;
}

BOOL CMiraDoc::CanPasteUnit(const IClipboardData* data) const
{
    return CheckPasteUnit(data) == PasteResult::Done ? TRUE : FALSE;
}

PasteResult CMiraDoc::PasteUnit(int slot, const IClipboardData* data)
{
    if (slot != 0)
        return PasteResult::Cancelled; // the document has one slot
    const PasteResult check = CheckPasteUnit(data);
    if (check != PasteResult::Done)
        return check;
    // The unit reads the whole data before it changes anything: a damaged paste leaves the
    // slot as it was, empty or not (a failed paste must not leave a unit the user never had).
    CDeviceMan* unit = m_contents->Unit();
    std::unique_ptr<CDev0853> fresh;
    if (!unit) {
        fresh = std::make_unique<CDev0853>();
        fresh->SetDocument(this); // the user level decides whether security settings come along
        fresh->SetChannelCounts(CDeviceMan::kMaxInputs, CDeviceMan::kMaxOutputs);
        fresh->InitParameterLayout();
        unit = fresh.get();
    }
    if (!unit->PasteUnit(data)) {
        ClearUndoHistory();
        return PasteResult::Damaged;
    }
    // A unit copied while it showed a stored memory arrives showing its edit data.
    unit->GetDataMan().SystemRecord(CDataMan::kSysShownMemory).value = 0;
    if (fresh) {
        InstallUnit(fresh.release());
        return PasteResult::Done;
    }
    // The unit's editors and managers belonged to the settings just replaced.
    unit->ClearResponseBar(FALSE);
    unit->ClearContentsBar();
    for (int memory = 0; memory <= kMemoryCount; ++memory)
        unit->ResetManagers(memory);
    unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value = 1;
    m_currentMemory = -1;
    emit viewsUpdated(UM_UNITRECONFIGURED, unit);
    SendToViews(UM_NAMECHANGED, static_cast<std::uintptr_t>(-1), 1);
    emit mainWindowMessage(UM_UNITADDED, 0, 0);
    SetModifiedFlag(TRUE);
    ClearUndoHistory();
    UpdateGroupRanges();
    return PasteResult::Done;
}

void CMiraDoc::OnUnitAdded(CDeviceMan* unit)
{
    emit viewsUpdated(UM_UNITADDED, unit);
    emit mainWindowMessage(UM_UNITADDED, 0, 0);
    SetModifiedFlag(TRUE);
    ClearUndoHistory();
    UpdateGroupRanges();
}

void CMiraDoc::ClearUndoHistory()
{
    if (m_contents->undo)
        m_contents->undo->RemoveAll();
    if (m_contents->redo)
        m_contents->redo->RemoveAll();
}

BOOL CMiraDoc::IsUnitOnline() const
{
    const CDeviceMan* unit = m_contents->Unit();
    return unit && unit->IsOnline();
}

BOOL CMiraDoc::CanEditUnit() const
{
    CDeviceMan* unit = m_contents->Unit();
    return unit ? unit->CanEditParameter(-1) : TRUE;
}

BOOL CMiraDoc::IsBufferEdited() const
{
    const CDeviceMan* unit = m_contents->Unit();
    return unit && unit->GetDataMan().IsEdited();
}

int CMiraDoc::GetShownMemory() const
{
    const CDeviceMan* unit = m_contents->Unit();
    return unit ? static_cast<int>(unit->GetDataMan().SystemRecord(CDataMan::kSysShownMemory).value) : 0;
}

int CMiraDoc::GetCurrentMemory()
{
    if (m_currentMemory == -1) {
        if (const CDeviceMan* unit = m_contents->Unit())
            m_currentMemory = static_cast<int>(unit->GetDataMan().SystemRecord(CDataMan::kSysCurrentMemory).value);
    }
    return m_currentMemory == -1 ? 1 : m_currentMemory;
}

QString CMiraDoc::GetMemoryName(int memory) const
{
    if (const CDeviceMan* unit = m_contents->Unit())
        return CShiftJisText::ToUnicode(unit->GetMemoryName(memory));
    // Without a unit the rows read as a new unit's memories do: names are the document's own,
    // the same in every language.
    return QString::fromStdString(CDev0853::NewMemoryName(memory));
}

void CMiraDoc::SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    emit viewMessage(message, wParam, lParam);
    emit viewsUpdated(static_cast<int>(message), nullptr);
}

CMiraDoc::FileResult CMiraDoc::SaveToBytes(QByteArray& bytes)
{
    try {
        CMemFile file;
        CArchive archive(file, CArchive::store, this);
        CDocumentFile::Save(archive, *m_contents->units, m_autoConnect);
        archive.Flush();
        const std::vector<BYTE>& data = file.Bytes();
        bytes = QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    } catch (const CException&) {
        return FileResult::CannotWrite;
    }
    emit viewsUpdated(UM_DOCSAVED, nullptr);
    return FileResult::Ok;
}

CMiraDoc::FileResult CMiraDoc::LoadFromBytes(const QByteArray& bytes)
{
    // A file from a newer program would be read in the wrong layout: refuse it up front.
    constexpr std::size_t kHeader = 8 + sizeof(DWORD);
    if (static_cast<std::size_t>(bytes.size()) >= kHeader
        && std::memcmp(bytes.constData(), CDocumentFile::kMagic, 8) == 0) {
        DWORD version = 0;
        std::memcpy(&version, bytes.constData() + 8, sizeof(version));
        if (version > CDocumentFile::kVersion)
            return FileResult::UnsupportedVersion;
    }

    CLoadingDocument owner; // outlives the loaded units
    auto loaded = std::make_unique<CDeviceArray>();
    BOOL autoConnect = FALSE;
    DWORD version = 0;
    try {
        CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.end()));
        CArchive archive(file, CArchive::load, &owner);
        CDocumentFile::Load(archive, *loaded, &autoConnect, &version);
    } catch (const CArchiveException& error) {
        return ResultOf(error);
    } catch (const CException&) {
        return FileResult::CannotOpen;
    }

    // Everything was read: only now does the open document give way to the loaded one.
    DeleteContents();
    CreateHistories();
    m_contents->units.swap(loaded);
    m_autoConnect = autoConnect ? TRUE : FALSE;
    m_fileVersion = version;
    if (CDeviceMan* unit = m_contents->Unit()) {
        unit->SetDocument(this);
        unit->SetDeviceArray(m_contents->units.get());
        ConnectStore(unit);
    }
    if (m_contents->Unit())
        UpdateGroupRanges();
    m_userLevel = 2;
    m_currentMemory = -1;
    if (CDeviceMan* unit = m_contents->Unit()) {
        emit viewsUpdated(UM_DOCLOADED, unit);
        TakeCommSettingsFromUnit();
    }
    return FileResult::Ok;
}
