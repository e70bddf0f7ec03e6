#pragma once
#include "DataBlock.h"
#include "IFlashImages.h"
#include "IFlashTransport.h"
#include "IUploadHost.h"
#include "WinTypes.h"

#include <string>
#include <vector>

// The firmware upload: finds the unit's speed with the escape handshake, brings it into its
// loader dialogue and sends the image by XMODEM (128-byte blocks, additive checksum), then its
// check record, following the unit's replies through checking, erasing and programming.
// Every wait is measured on the tick source and checks the host's abort request, so the line
// never hangs the program. Holds no widgets: the host reports to the user.
class CUploadEngine
{
public:
    static constexpr int kSpeedCount = 4;
    static const int kSpeedTable[kSpeedCount];

    static constexpr BYTE ESC = 0x1B;
    static constexpr BYTE SOH = 0x01;
    static constexpr BYTE EOT = 0x04;
    static constexpr BYTE ACK = 0x06;
    static constexpr BYTE NAK = 0x15;
    static constexpr BYTE CAN = 0x18;
    static constexpr BYTE BS = 0x08;

    static constexpr DWORD kHandshakePauseMs = 500;
    static constexpr DWORD kEscapeWindowMs = 500;
    static constexpr int kEscapeTries = 3;
    static constexpr DWORD kPromptLimitMs = 2000;
    static constexpr DWORD kReplyLimitMs = 5000;
    static constexpr DWORD kFlashLimitMs = 30000;
    static constexpr DWORD kStartSignalLimitMs = 30000;
    static constexpr DWORD kStartSignalPollMs = 1000;
    static constexpr DWORD kBlockAnswerLimitMs = 5000;
    static constexpr int kBlockTries = 10;
    static constexpr int kCancelLength = 8;
    // Longest stretch the engine waits on the line before it looks at the user's input again.
    static constexpr DWORD kPollSliceMs = 20;

    CUploadEngine(IFlashTransport& link, IFlashImages& images);
    CUploadEngine(const CUploadEngine&) = delete;
    CUploadEngine& operator=(const CUploadEngine&) = delete;

    // A stored speed index outside the table selects the first speed instead.
    static int ValidSpeedIndex(int index);

    // The whole upload; the outcome is the last status the host was given.
    void RunUpdate(IUploadHost& dlg);

    // The steps of the upload, open for tests. They report to the running host, if any.
    void SetRunningHost(IUploadHost* dlg) { m_dlg = dlg; }
    int SyncWithEscape();
    int WaitPrompt(DWORD limit);
    int UpdateFirmware(int imageId, int checkId);
    int UploadImage(int statusId, int imageId, int checkId, const BYTE* command, int commandLength);
    void LoadImageBlocks(int resourceId);
    int WaitForText(const char* text, int length, DWORD limit);
    int ReadByteWithin(int limit);
    int SendBlock(BYTE number, const DataBlock& block);
    void SendCancel();
    int XmodemSend(const std::vector<DataBlock>& blocks);
    BOOL PumpAndCheck();
    BOOL CheckResult(int result);
    void AddProgress(int bytes);

    const std::vector<DataBlock>& Blocks() const { return m_blocks; }
    int Progress() const { return m_progress; }

private:
    void RunStages(IUploadHost& dlg);
    bool FindUnitSpeed(const std::string& port, int startIndex);
    void WaitOnLine(DWORD start, DWORD limit);
    void Send(const BYTE* data, int length);
    void SetStatus(int stringId);
    void SetStep(const char* text);

    IFlashTransport& m_link;
    IFlashImages& m_images;
    IUploadHost* m_dlg = nullptr;
    std::vector<DataBlock> m_blocks;
    int m_progress = 0;
};
