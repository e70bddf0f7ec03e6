/*
 * Lets one program run per session bus: Begin exports this object and then tries to own the
 * service name. The owner stays and receives org.freedesktop.Application calls; Open checks each
 * URI through LocalFileOf and passes the paths on as signals, which DeliverTo connects to the
 * application. A start that cannot take the name withdraws its object and hands its document over
 * by a blocking call.
 */
#include "CShellOpen.h"
#include "CMiraApp.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");

} // namespace

CShellOpen::CShellOpen(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {}

CShellOpen::~CShellOpen()
{
    // A start that never took the name has already withdrawn its object in Begin.
    if (!m_registered)
        return;
    m_bus.unregisterService(QString::fromLatin1(kServiceName));
    m_bus.unregisterObject(ObjectPath());
}

// A name a.b.C gives the path /a/b/C.
QString CShellOpen::ObjectPath()
{
    // "jp.marivo.Q530" answers at "/jp/marivo/Q530", as the desktop looks for it.
    return QLatin1Char('/') + QString::fromLatin1(kServiceName).replace(QLatin1Char('.'), QLatin1Char('/'));
}

std::optional<QString> CShellOpen::DocumentToHandOver(const QStringList& arguments)
{
    // Any argument starting with a dash makes the start run alone. No arguments hand over an empty
    // text, which HandOver sends as Activate.
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1Char('-')))
            return std::nullopt;
    // As the start itself would open it: the first file, named from the folder it was started in.
    return arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).absoluteFilePath();
}

std::optional<QString> CShellOpen::LocalFileOf(const QString& uri)
{
    if (uri.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(uri);
    const QUrl url(uri, QUrl::StrictMode);
    // StrictMode rejects malformed text, and queries and fragments are refused, so the URI names
    // nothing but a path.
    if (!url.isValid() || url.scheme() != QLatin1String("file") || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return std::nullopt;
    const QString path = url.path();
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return QDir::cleanPath(path);
}

CShellOpen::Start CShellOpen::Begin(const QStringList& arguments)
{
    if (!m_bus.isConnected())
        return Start::Alone;
    // The object answers before the name is taken, so that a start that finds the name finds
    // someone to talk to.
    if (!m_bus.registerObject(ObjectPath(), this, QDBusConnection::ExportScriptableSlots))
        return Start::Alone;
    // The name is neither queued nor replaceable: a second start learns at once that it is taken,
    // and cannot take it from the owner.
    const auto taken = m_bus.interface()->registerService(QString::fromLatin1(kServiceName),
                                                          QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    if (taken.isValid() && taken.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_registered = true;
        return Start::First;
    }
    // Only the name's owner keeps its object exported.
    m_bus.unregisterObject(ObjectPath());
    const std::optional<QString> document = DocumentToHandOver(arguments);
    // A running program that does not answer in time is left alone: this start runs as before.
    if (document && HandOver(*document))
        return Start::HandedOver;
    return Start::Alone;
}

bool CShellOpen::HandOver(const QString& document)
{
    const QString service = QString::fromLatin1(kServiceName);
    QDBusMessage call;
    if (document.isEmpty()) {
        call = QDBusMessage::createMethodCall(service, ObjectPath(), kInterface, QStringLiteral("Activate"));
        call << QVariantMap();
    } else {
        call = QDBusMessage::createMethodCall(service, ObjectPath(), kInterface, QStringLiteral("Open"));
        // Open takes file URIs; FullyEncoded percent-encodes characters such as spaces.
        call << QStringList{QUrl::fromLocalFile(document).toString(QUrl::FullyEncoded)} << QVariantMap();
    }
    // An error reply and the timeout both count as failure.
    return m_bus.call(call, QDBus::Block, kHandOverTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void CShellOpen::DeliverTo(CMiraApp& app)
{
    connect(this, &CShellOpen::activated, &app, &CMiraApp::BringToFront);
    connect(this, &CShellOpen::documentHanded, &app, &CMiraApp::OpenHandedDocument);
}

void CShellOpen::Activate(const QVariantMap&)
{
    emit activated();
}

void CShellOpen::Open(const QStringList& uris, const QVariantMap&)
{
    // Names of files, never anything to run: every one is checked before any is taken.
    QStringList paths;
    for (const QString& uri : uris) {
        const std::optional<QString> path = LocalFileOf(uri);
        // One refused URI rejects the whole call. The error reply goes back only over the bus; a
        // direct call just returns.
        if (!path) {
            if (calledFromDBus())
                sendErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("Only local files are opened, named by a file URI: %1").arg(uri));
            return;
        }
        paths << *path;
    }
    // An empty list acts as Activate.
    if (paths.isEmpty()) {
        emit activated();
        return;
    }
    for (const QString& path : paths)
        emit documentHanded(path);
}

void CShellOpen::ActivateAction(const QString& action, const QVariantList&, const QVariantMap&)
{
    // No actions exist, so every name is refused.
    if (calledFromDBus())
        sendErrorReply(QDBusError::NotSupported, QStringLiteral("The program has no action \"%1\".").arg(action));
}
