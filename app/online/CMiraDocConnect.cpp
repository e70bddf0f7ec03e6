// Port search, connection retries, disconnect and link loss of the document.
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"

#include "CDev0853.h"
#include "CDeviceMan.h"
#include "CLinkPort.h"
#include "ILinkStore.h"
#include "CProfile.h"
#include "CSerialPortList.h"
#include "LinkSettings.h"
#include "TickSource.h"
#include "UserMessages.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

const QString kSettings = QStringLiteral("Settings");
constexpr std::array<int, 4> kSpeeds{115200, 38400, 19200, 9600};
constexpr int kSerialTryMs = 1000;
constexpr int kTcpTryMs = 2000;
constexpr int kTcpTries = 2;
constexpr int kDisconnectShownMs = 1500;
constexpr int kTcpSpeedIndex = -1;

bool IsComName(const std::string& name)
{
    return name.size() > 3 && (name.compare(0, 3, "COM") == 0);
}

std::vector<std::string> SystemSerialPorts(const ILinkSettings& settings)
{
    std::vector<std::string> names;
    for (const SerialPortEntry& entry : CSerialPortList().List(GetExtraSerialPorts(&settings)))
        names.push_back(entry.name);
    return names;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The link's owner

void CMiraDoc::PostRemoteChanges(const BYTE* list)
{
    // A copy that stays as it is until the main frame reflects it, ended by 0xFF whatever the
    // unit sent.
    std::vector<BYTE>& copy = m_online->changeList;
    copy.clear();
    for (int i = 0; i < 256; ++i) {
        copy.push_back(list[i]);
        if (list[i] == 0xFF)
            break;
    }
    if (copy.back() != 0xFF)
        copy.push_back(0xFF);
    const auto wParam = reinterpret_cast<quintptr>(copy.data());
    PostFromLink([this, wParam] { emit mainWindowMessage(UM_REMOTECHANGES, wParam, 0); });
}

void CMiraDoc::InitOnline()
{
    m_online = std::make_unique<Online>();
    m_contents->link.SetPrompts(&m_online->silentLinkPrompts);
}

void CMiraDoc::ReleaseOnline()
{
    m_online.reset();
}

CCommLink& CMiraDoc::GetLink() { return m_contents->link; }

void CMiraDoc::SetOnlinePrompts(IOnlinePrompts* prompts)
{
    if (!m_online)
        return;
    m_online->prompts = prompts ? prompts : &m_online->silentPrompts;
}

void CMiraDoc::SetLinkPrompts(ILinkPrompts* prompts)
{
    if (!m_online)
        return;
    m_contents->link.SetPrompts(prompts ? prompts : &m_online->silentLinkPrompts);
}

void CMiraDoc::SetSerialPortLister(std::function<std::vector<std::string>()> lister)
{
    m_online->listPorts = std::move(lister);
}

const std::vector<BYTE>& CMiraDoc::GetChangeList() const { return m_online->changeList; }

void CMiraDoc::SetCommSettings(const CommSettingsValues& values)
{
    m_commSettings = values;
    m_commSettings.Sanitise();
}

void CMiraDoc::TakeCommSettingsFromUnit()
{
    const CDeviceMan* unit = GetUnit();
    if (!unit)
        return;
    const CDataMan& store = unit->GetDataMan();
    CommSettingsValues values;
    values.connectMode = static_cast<int>(store.SystemRecord(Layout0853::kSysConnectMode).value);
    values.portIndex = static_cast<int>(store.SystemRecord(Layout0853::kSysPortIndex).value);
    values.speedIndex = static_cast<int>(store.SystemRecord(Layout0853::kSysSpeedIndex).value);
    values.timeout = static_cast<int>(store.SystemRecord(Layout0853::kSysAnswerTimeout).value);
    // These values drive the link: nonsense from a damaged file must not reach it.
    values.Sanitise();
    m_commSettings = values;
}

BOOL CMiraDoc::ApplyCommSettings(const CommSettingsValues& values)
{
    SetCommSettings(values);
    auto* unit = dynamic_cast<CDev0853*>(GetUnit());
    if (!unit)
        return TRUE;
    unit->CopyCommSettings(m_commSettings.connectMode, m_commSettings.portIndex, m_commSettings.speedIndex,
                           m_commSettings.timeout);
    CCommLink& link = m_contents->link;
    link.SetAnswerTimeout(GetCommTimeout(FALSE) * 1000);
    // The unit keeps its own copy of the answer time-out: on line it goes at once, off line
    // it stays marked for the next connection.
    ParamRecord& r = unit->GetDataMan().SystemRecord(Layout0853::kSysAnswerTimeout);
    r.flags = static_cast<BYTE>((r.flags & ~(PRF_READ | PRF_INFLIGHT)) | PRF_SEND);
    BOOL sent = TRUE;
    if (link.IsOpen())
        sent = SendRecords(SCOPE_SYSTEM);
    SetModifiedFlag(TRUE);
    return sent;
}

int CMiraDoc::GetCommTimeout(BOOL asSet) const
{
    if (asSet || m_unitFirmwareVersion >= 0x30000)
        return m_commSettings.timeout;
    return 1; // older firmware cannot be told another time-out
}

// ---------------------------------------------------------------------------------------
// Connecting

int CMiraDoc::Connect(int mode)
{
    // However the runs end, the link and the store are left as the edits after them need.
    const CLinkJob job = StartLinkJob();
    int result = 0;
    do {
        // Another run follows only a Retry or a restart met in this one: a Retry answered before
        // it asked for this run, and a run that could open no port would otherwise repeat for ever.
        m_contents->link.ClearLastResult();
        result = RunConnection(mode);
    } while (!result && m_contents->link.GetLastResult() == LR_RETRY);
    return result;
}

void CMiraDoc::ShowScanDialog()
{
    if (m_online->scanShown)
        return;
    m_online->prompts->ShowScan();
    m_online->scanShown = true;
}

void CMiraDoc::CloseScanDialog()
{
    if (!m_online->scanShown)
        return;
    m_online->prompts->CloseScan();
    m_online->scanShown = false;
}

int CMiraDoc::TryPort(const std::string& portName, int speedIndex)
{
    const bool tcp = speedIndex == kTcpSpeedIndex;
    if (!tcp && (speedIndex < 0 || speedIndex >= static_cast<int>(kSpeeds.size())))
        return 0;
    if (m_online->scanShown) {
        m_online->prompts->SetScanText(
            tcp ? QCoreApplication::translate("CScanPortDlg", "TCP/IP Socket")
                : QStringLiteral("%1:%2 bps").arg(QString::fromStdString(portName)).arg(kSpeeds[static_cast<std::size_t>(speedIndex)]));
    }
    CCommLink& link = m_contents->link;
    if (!link.Open(portName, tcp ? CLinkPort::TcpSpeed : kSpeeds[static_cast<std::size_t>(speedIndex)]))
        return 0;
    DWORD start = GetTickCount();
    link.SetAnswerTimeout(GetCommTimeout(FALSE) * 1000);
    const DWORD limit = tcp ? kTcpTryMs : kSerialTryMs;
    int result = 0;
    for (;;) {
        if (HasTimeElapsed(start, limit))
            break;
        if (m_online->scanShown && !m_online->prompts->PumpScan()) {
            result = -1;
            break;
        }
        // Every frame from the unit keeps the try alive.
        if (link.PollOnce() == 2)
            start = GetTickCount();
        if (link.GetState() >= LS_READY)
            return 1;
    }
    Disconnect(TRUE);
    return result;
}

void CMiraDoc::SetSessionSocket(DWORD address, int port) { m_contents->linkSettings.SetSessionSocket(address, port); }

void CMiraDoc::EndSessionSocket() { m_contents->linkSettings.EndSessionSocket(); }

int CMiraDoc::SearchPort()
{
    // A socket given for the run comes before the remembered or manual serial port.
    const bool session = m_contents->linkSettings.HasSessionSocket();
    const bool manual = !session && m_commSettings.connectMode == 1;
    std::string first;
    int firstSpeed = -1;
    if (manual) {
        first = "COM" + std::to_string(m_commSettings.portIndex + 1);
        firstSpeed = m_commSettings.speedIndex;
    } else if (!session) {
        first = m_profile.GetProfileString(kSettings, QStringLiteral("StdCommPort")).toStdString();
        firstSpeed = m_profile.GetProfileInt(kSettings, QStringLiteral("StdCommSpeed"), -1);
    }
    const bool firstValid = IsComName(first) && firstSpeed >= 0 && firstSpeed < static_cast<int>(kSpeeds.size());

    ShowScanDialog();
    auto finish = [this](int result) {
        CloseScanDialog();
        return result;
    };
    if (firstValid) {
        const int result = TryPort(first, firstSpeed);
        if (result != 0 || manual)
            return finish(result);
    } else if (manual) {
        return finish(0);
    }
    if (GetUseStreamSocket(&m_contents->linkSettings)) {
        for (int i = 0; i < kTcpTries; ++i) {
            const int result = TryPort("Socket", kTcpSpeedIndex);
            if (result != 0)
                return finish(result);
        }
    }
    const std::vector<std::string> ports =
        m_online->listPorts ? m_online->listPorts() : SystemSerialPorts(m_contents->linkSettings);
    if (ports.empty())
        return finish(-1);
    for (int speed = 0; speed < static_cast<int>(kSpeeds.size()); ++speed) {
        for (const std::string& port : ports) {
            if (firstValid && port == first && speed == firstSpeed)
                continue;
            const int result = TryPort(port, speed);
            if (result == 1) {
                m_profile.WriteProfileString(kSettings, QStringLiteral("StdCommPort"), QString::fromStdString(port));
                m_profile.WriteProfileInt(kSettings, QStringLiteral("StdCommSpeed"), speed);
            }
            if (result != 0)
                return finish(result);
        }
    }
    return finish(0);
}

// ---------------------------------------------------------------------------------------
// Leaving the on-line state

void CMiraDoc::NotifyOffline()
{
    // Every view that shows a reading hears of one: off line the readings are gone. The gate
    // lamps of the automix pages go by their own message, nothing else repaints them before
    // the user brings the page up again.
    for (int message : {UM_OFFLINE, UM_LEVELSRECEIVED, UM_CHANNELSTATUSRECEIVED, UM_MODULESTATUSRECEIVED, UM_GATESTATUSRECEIVED})
        emit viewsUpdated(message, nullptr);
}

BOOL CMiraDoc::Disconnect(BOOL silent)
{
    const CLinkJob job = StartLinkJob();
    IOnlinePrompts& prompts = *m_online->prompts;
    const bool window = !silent;
    if (window) {
        prompts.ShowDisconnecting();
        prompts.PumpDisconnecting();
    }
    emit mainWindowMessage(UM_OFFLINE, 0, 0);
    m_connectionMode = CONNECT_NONE;
    CCommLink& link = m_contents->link;
    link.CloseStatusDialog();
    DWORD closedAt = GetTickCount();
    if (link.IsOpen()) {
        link.Close();
        closedAt = GetTickCount();
        NotifyOffline();
    }
    m_polling = FALSE;
    if (CDeviceMan* unit = GetUnit())
        unit->SetOnlineState(0);
    // The status bar is told as the lamp goes out: the goodbye's frame may find the sending
    // lamp lit already and ask for no repaint, and without the window nothing else repaints it.
    m_commLamp.SetLink(FALSE);
    m_commLamp.RefreshStatusBar();
    if (window) {
        // Long enough to be read, even when the unit said goodbye at once.
        while (!HasTimeElapsed(closedAt, kDisconnectShownMs))
            prompts.PumpDisconnecting();
        prompts.CloseDisconnecting();
    }
    return TRUE;
}

void CMiraDoc::OnLinkLost()
{
    // Off line at once. The engine asks the user next; the answer is acted on by the idle pass
    // while the polling flag is still set (a loss on line, also one met inside an edit's send),
    // or by the connection run that met it.
    CCommLink& link = m_contents->link;
    if (!link.IsOpen())
        return;
    link.Close(); // the engine is idle already: no goodbye goes out
    // The main window and the views hear of it with the link closed.
    emit mainWindowMessage(UM_OFFLINE, 0, 0);
    if (CDeviceMan* unit = GetUnit())
        unit->SetOnlineState(0);
    NotifyOffline();
}

void CMiraDoc::ActOnLinkResult()
{
    if (m_commLamp.IsLink()) {
        m_commLamp.SetLink(FALSE);
        m_commLamp.RefreshStatusBar();
    }
    CCommLink& link = m_contents->link;
    switch (link.GetLastResult()) {
    case LR_ABANDONED:
        // The user gave the unit up. Said once: the session's polling ends here, so the next
        // idle passes do not tell the main window again and again.
        m_polling = FALSE;
        emit mainWindowMessage(UM_OFFLINE, 0, 0);
        return;
    case LR_RETRY:
        // Retry after a loss, or the unit restarted while on line: a new connection compares
        // the document with the unit again, unless the status window still waits for the user.
        m_polling = FALSE;
        if (!link.IsStatusOkEnabled()) {
            Disconnect(FALSE);
            Connect(CONNECT_CHOOSE);
        }
        return;
    default:
        return;
    }
}
