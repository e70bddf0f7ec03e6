/*
 * Lights the sending and receiving lamps when traffic is reported, stamping the time, and Tick
 * puts each out once more than m_hold ms have passed since its stamp; each change asks the display
 * to repaint, and the display reads ImageIndex.
 */
#include "CCommLamp.h"

#include "ILampDisplay.h"
#include "TickSource.h"

void CCommLamp::Reset()
{
    m_link = m_sending = m_receiving = FALSE;
    m_sendStamp = m_receiveStamp = 0;
    m_hold = 10;
}

void CCommLamp::OnFrameSent()
{
    m_sendStamp = GetTickCount();
    if (!m_sending) {
        m_sending = TRUE;
        RefreshStatusBar();
    }
}

void CCommLamp::OnBytesReceived()
{
    m_receiveStamp = GetTickCount();
    if (!m_receiving) {
        m_receiving = TRUE;
        RefreshStatusBar();
    }
}

BOOL CCommLamp::Tick()
{
    const DWORD now = GetTickCount();
    BOOL changed = FALSE;
    // Unsigned subtraction keeps the age right across the tick count's wraparound.
    if (m_sending && now - m_sendStamp > static_cast<DWORD>(m_hold)) {
        m_sending = FALSE;
        changed = TRUE;
    }
    // One refresh here also covers a sending change made just above.
    if (m_receiving && now - m_receiveStamp > static_cast<DWORD>(m_hold)) {
        m_receiving = FALSE;
        RefreshStatusBar();
        return TRUE;
    }
    if (changed)
        RefreshStatusBar();
    return changed;
}

int CCommLamp::RefreshStatusBar()
{
    return m_display ? m_display->RefreshLamp() : 0;
}

int CCommLamp::ImageIndex() const
{
    if (!m_link)
        return 0;
    if (m_sending && m_receiving)
        return 4;
    if (m_sending)
        return 3;
    return m_receiving ? 2 : 1;
}
