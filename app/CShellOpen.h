#pragma once
// One program per user session: the first start takes the program's name on the user's D-Bus
// session bus and answers the desktop's org.freedesktop.Application calls there; a later start
// hands its document (or only its wish to be seen) to it and ends. The session bus belongs to
// the user who started it, and a name on it dies with the process that held it, so a program
// that ended badly stops no later start. Without a session bus every start runs on its own.
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class CMiraApp;

class CShellOpen : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // The program's name on the session bus; its object path follows from it.
    static constexpr const char* kServiceName = "jp.marivo.Q530";
    // How long a later start waits for the running program to take its document.
    static constexpr int kHandOverTimeoutMs = 10000;

    enum class Start
    {
        First,      // this start holds the name: it runs and takes the later starts' documents
        HandedOver, // the running program took the document (or came to the front): end with 0
        Alone,      // no session bus, or a start that is not for handing over: run as before
    };

    explicit CShellOpen(const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~CShellOpen() override;

    // At start, before the application object is built; arguments as on the command line,
    // without the program name.
    Start Begin(const QStringList& arguments);
    // From now on the documents handed over open in app, and its window comes to the front.
    void DeliverTo(CMiraApp& app);

    static QString ObjectPath();
    // What a plain command line (no options) hands over: the absolute path of its first file,
    // resolved against the current folder, or an empty text without one. Nothing for a command
    // line with options: that start runs on its own.
    static std::optional<QString> DocumentToHandOver(const QStringList& arguments);
    // The local file a URI names: only a file: URI of this machine with an absolute path, or an
    // absolute path. Anything else (another scheme, a relative name, another host) is refused.
    static std::optional<QString> LocalFileOf(const QString& uri);

public slots:
    // org.freedesktop.Application, as the desktop and a later start call it.
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    Q_SCRIPTABLE void ActivateAction(const QString& action, const QVariantList& parameter,
                                     const QVariantMap& platformData);

signals:
    void activated();
    void documentHanded(const QString& path);

private:
    bool HandOver(const QString& document);

    QDBusConnection m_bus;
    bool m_registered = false;
};
