#include "CMiraDoc.h"

#include "CHeldRelease.h"
#include "CLinkWaker.h"
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"
#include "CWaitLoopScope.h"

#include "CProfile.h"
#include "SettingRanges.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

CommSettingsValues CommSettingsValues::FromProfile(const CProfile& profile)
{
    CommSettingsValues values;
    values.connectMode = profile.GetProfileInt(kSettings, QStringLiteral("StdCommCnctMode"), 0);
    values.portIndex = profile.GetProfileInt(kSettings, QStringLiteral("StdCommPortInt"), 0);
    values.speedIndex = profile.GetProfileInt(kSettings, QStringLiteral("StdCommSpeedInt"), 0);
    values.timeout = profile.GetProfileInt(kSettings, QStringLiteral("StdCommTimeout"), 1);
    return values;
}

bool CommSettingsValues::Sanitise()
{
    const CommSettingsValues defaults;
    bool inRange = true;
    // The ranges of the communication settings dialog, as its settings entries keep them.
    auto check = [&inRange](int& field, const char* entry, int fallback) {
        const SettingRanges::Range* range = SettingRanges::Find(SettingRanges::kSettings, entry);
        if (field < range->low || field > range->high) {
            field = fallback;
            inRange = false;
        }
    };
    check(connectMode, "StdCommCnctMode", defaults.connectMode);
    check(portIndex, "StdCommPortInt", defaults.portIndex);
    check(speedIndex, "StdCommSpeedInt", defaults.speedIndex);
    check(timeout, "StdCommTimeout", defaults.timeout);
    return inRange;
}

CMiraDoc::CMiraDoc(CProfile& profile, QObject* parent)
    : QObject(parent), m_profile(profile)
{
    // Read and written straight back, so that the value always exists for the user to edit.
    m_presetDateSwitch = m_profile.GetProfileInt(kSettings, QStringLiteral("Disable-Preset-Date"), 0);
    m_profile.WriteProfileInt(kSettings, QStringLiteral("Disable-Preset-Date"), m_presetDateSwitch);
    m_commSettings = CommSettingsValues::FromProfile(m_profile);
    m_linkWaker = std::make_unique<CLinkWaker>();
    connect(m_linkWaker.get(), &CLinkWaker::woke, this, &CMiraDoc::idleWanted);
    m_linkDue = new QTimer(this);
    m_linkDue->setSingleShot(true);
    // Never early: a pass that came before its row fell due would find nothing to send.
    m_linkDue->setTimerType(Qt::PreciseTimer);
    connect(m_linkDue, &QTimer::timeout, this, &CMiraDoc::idleWanted);
    m_linkPostsDue = new QTimer(this);
    m_linkPostsDue->setSingleShot(true);
    m_linkPostsDue->setInterval(0);
    connect(m_linkPostsDue, &QTimer::timeout, this, &CMiraDoc::DeliverLinkPosts);
    InitUnits();
    InitOnline();
    // The editors' gestures and timers wait for this document's link.
    CHeldRelease::SetLink(this);
}

CMiraDoc::~CMiraDoc()
{
    CHeldRelease::ForgetLink(this);
    ReleaseUnits();
    ReleaseOnline();
}

void CMiraDoc::SetTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

void CMiraDoc::SetModifiedFlag(BOOL modified)
{
    const BOOL normalised = modified ? TRUE : FALSE;
    if (m_modified == normalised)
        return;
    m_modified = normalised;
    emit modifiedChanged(m_modified != FALSE);
}

BOOL CMiraDoc::OnNewDocument()
{
    DeleteContents();
    CreateHistories();
    m_pathName.clear();
    // A new document connects as the defaults say, and only when asked.
    m_commSettings = CommSettingsValues::FromProfile(m_profile);
    m_autoConnect = FALSE;
    m_connectionMode = CONNECT_NONE;
    m_printFromPreview = FALSE;
    m_remoteChangeState = 2;
    m_commLamp.Reset();
    // Whoever cancelled the logon of the last document works on a new one as administrator.
    m_userLevel = IUnitDocument::kAdministrator;
    SetModifiedFlag(FALSE);
    SetTitle(QCoreApplication::translate("CMiraDoc", "Untitled"));
    return TRUE;
}

CMiraDoc::FileResult CMiraDoc::OnOpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::CannotOpen;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileResult::CannotOpen;
    const FileResult result = LoadFromBytes(bytes);
    if (result != FileResult::Ok)
        return result;
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetModifiedFlag(FALSE);
    SetTitle(QFileInfo(path).fileName());
    return FileResult::Ok;
}

CMiraDoc::FileResult CMiraDoc::OnSaveDocument(const QString& path)
{
    if (!CheckEditedBuffer())
        return FileResult::Cancelled;
    QByteArray bytes;
    const FileResult built = SaveToBytes(bytes);
    if (built != FileResult::Ok)
        return built;
    // Written beside the old file and renamed over it, so the old file survives any failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::CannotWrite;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return FileResult::CannotWrite;
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetModifiedFlag(FALSE);
    SetTitle(QFileInfo(path).fileName());
    return FileResult::Ok;
}

void CMiraDoc::ResetViews()
{
    emit mainWindowMessage(UM_REMOVEALLTABS, 0, 0);
    emit viewsUpdated(UM_CONTENTSDELETED, nullptr);
}

void CMiraDoc::DeleteContents()
{
    // The link belongs to the unit being dropped: end it first, without the disconnecting
    // window; the frame and the views hear that the document is off line.
    if (IsOnline())
        Disconnect(TRUE);
    m_polling = FALSE;
    ResetViews();
    ClearUnits();
    m_currentMemory = -1;
    // The views heard of the reset while the unit was still there: the memory bar shows the
    // memories no more.
    emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
}

BOOL CMiraDoc::IsUnitPresent(BOOL onlineToo) const
{
    if (!HasUnit())
        return FALSE;
    return onlineToo ? IsUnitOnline() : TRUE;
}

void CMiraDoc::SetAutoConnection(BOOL on)
{
    m_autoConnect = on ? TRUE : FALSE;
}

int CMiraDoc::AutoConnect()
{
    if (!m_autoConnect || IsOnline())
        return 0;
    return Connect(CONNECT_CHOOSE);
}

void CMiraDoc::OnIdle()
{
    if (IsOnline()) {
        m_commLamp.Tick(); // repaints the pane itself when a lamp goes out
    } else if (m_commLamp.IsLink()) {
        m_commLamp.SetLink(FALSE);
        m_commLamp.RefreshStatusBar();
    }
    if (!m_polling || m_remoteChangeState == 1)
        return;
    // A step of the link waits further down the stack (an edit's send, with its windows): this
    // pass neither polls nor acts on a loss in the middle of it. The first pass after it does.
    if (m_contents->link.IsInStep())
        return;
    // The event loop that runs this pass was free to be woken by the reader for any frame.
    if (m_contents->link.PollOnce(true) != 0) {
        ArmLinkDue();
        return;
    }
    ActOnLinkResult();
}

bool CMiraDoc::IsWaiting() const
{
    // A wait loop pumps the events between the steps of a connection or a transfer, as the
    // link's windows do inside a step.
    return (m_contents && m_contents->link.IsInStep()) || CWaitLoopScope::Depth() > 0;
}

void CMiraDoc::AwaitAnswer()
{
    // Between the steps of the session's polling a poll's request may be out; a connection run
    // or a transfer waits for its own answers.
    if (m_polling && m_contents && CWaitLoopScope::Depth() == 0)
        m_contents->link.AwaitAnswer();
}

void CMiraDoc::ArmLinkDue()
{
    // The answer's bytes wake the program by themselves; this is for the rows' due times and
    // the answer time-out, which otherwise would wait for the next heartbeat.
    const int ms = m_contents->link.MsUntilDue();
    if (ms < 0)
        m_linkDue->stop();
    else
        m_linkDue->start(ms);
}
