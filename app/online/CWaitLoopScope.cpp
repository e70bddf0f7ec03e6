/*
 * Each scope raises a process-wide counter while it lives, so Depth tells how many wait loops
 * nest.
 */
#include "CWaitLoopScope.h"

#include <QCoreApplication>

namespace {
int g_waitDepth = 0;
} // namespace

CWaitLoopScope::CWaitLoopScope() { ++g_waitDepth; }
CWaitLoopScope::~CWaitLoopScope() { --g_waitDepth; }

void CWaitLoopScope::PumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int CWaitLoopScope::Depth() { return g_waitDepth; }
