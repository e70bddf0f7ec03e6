#pragma once
#include "WinTypes.h"

class ILampDisplay;

// The link-activity indicator of a document: lit by the engine when a frame goes out or bytes
// come in, put out again after a short hold.
class CCommLamp
{
public:
    CCommLamp() { Reset(); }

    void Reset();
    void SetDisplay(ILampDisplay* display) { m_display = display; }

    // The document sets this while it is synchronising with a unit or on line.
    void SetLink(BOOL link) { m_link = link; }
    BOOL IsLink() const { return m_link; }
    BOOL IsSending() const { return m_sending; }
    BOOL IsReceiving() const { return m_receiving; }

    void OnFrameSent();
    void OnBytesReceived();
    // Puts out lamps whose hold has run out; returns whether a flag changed.
    BOOL Tick();
    int RefreshStatusBar();

    // 0 no link, 1 idle, 2 receiving only, 3 sending only, 4 both.
    int ImageIndex() const;

private:
    BOOL m_link = FALSE;
    BOOL m_sending = FALSE;
    BOOL m_receiving = FALSE;
    DWORD m_sendStamp = 0;
    DWORD m_receiveStamp = 0;
    int m_hold = 10;
    ILampDisplay* m_display = nullptr;
};
