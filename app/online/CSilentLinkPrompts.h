#pragma once
#include "ILinkPrompts.h"

// The engine's windows for a document without a user interface: the error prompt answers
// Cancel, standby never disconnects, and the status window accepts every proposed direction
// at once; a message in it ends the wait as a cancel would.
class CSilentLinkPrompts final : public ILinkPrompts, private ICommStatusDialog
{
public:
    BOOL AskRetryAfterFailure() override { return FALSE; }
    void ShowStandby() override {}
    BOOL PumpStandby() override { return FALSE; }
    void HideStandby() override {}
    ICommStatusDialog* OpenStatusDialog() override
    {
        m_cancelled = FALSE;
        return this;
    }
    void CloseStatusDialog(ICommStatusDialog*) override {}

private:
    BOOL Pump() override { return !m_cancelled; }
    BOOL IsOkEnabled() override { return FALSE; }
    void ShowOk() override {}
    BOOL IsPinned() override { return FALSE; }
    void ShowComplete() override {}
    void ShowMessage(BOOL, const std::string&) override { m_cancelled = TRUE; }
    void AddUnit(int) override {}
    void SetUnitState(int, int, const SlotModules&) override {}
    void SetUnitDirection(int, int) override {}
    void ExpandUnit(int) override {}
    void AddDataRow(int, int) override {}
    void SetRowDates(int, int, long long, long long) override {}
    void CompareRow(int, int, long long, long long, int) override {}
    void SetRowState(int, int, int) override {}

    BOOL m_cancelled = FALSE;
};
