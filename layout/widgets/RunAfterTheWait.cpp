#include "RunAfterTheWait.h"
#include "CHeldRelease.h"

#include <QTimer>

namespace {
// How soon a wait is looked at again.
constexpr int kLookAgainMs = 10;
} // namespace

void RunAfterTheWait(QObject* context, std::function<void()> done)
{
    if (!CHeldRelease::AnyAsking()) {
        done();
        return;
    }
    QTimer::singleShot(kLookAgainMs, context, [context, done = std::move(done)]() mutable { RunAfterTheWait(context, std::move(done)); });
}
