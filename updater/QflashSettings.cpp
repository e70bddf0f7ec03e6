/*
 * Reads and writes the updater's serial settings with QSettings. The shared defaults key gives a
 * starting port and speed index. The updater's own profile keeps the port of its last success and
 * any extra device paths. The port list is the ports found under the kernel's tty class folder,
 * followed by those extra paths.
 */
#include "QflashSettings.h"

#include "CUploadEngine.h"
#include "SerialPorts.h"

#include <QSettings>

namespace QflashSettings {

namespace {

QSettings OwnProfile()
{
    return QSettings(QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
}

} // namespace

QString DefaultPortName()
{
    return QStringLiteral("ttyS0");
}

void ReadSharedCommDefaults(QString& portName, int& speedIndex)
{
    // Opened under the same organization as OwnProfile but a different application name, so it
    // reads another program's stored values.
    QSettings shared(QString::fromLatin1(kOrganization), QString::fromLatin1(kSharedDefaults));
    shared.beginGroup(QStringLiteral("Settings"));
    const QVariant port = shared.value(QStringLiteral("StdCommPort"));
    // A port too long for the shared key's limit counts as missing: 255 UTF-8 bytes plus the
    // terminating zero fit, 256 do not.
    if (!port.isValid() || port.toString().toUtf8().size() + 1 > kSharedPortBytes)
        return;
    portName = port.toString();
    bool isNumber = false;
    const int speed = shared.value(QStringLiteral("StdCommSpeed")).toInt(&isNumber);
    // -1 is stored when no serial search has succeeded yet.
    if (isNumber && speed >= 0 && speed < CUploadEngine::kSpeedCount)
        speedIndex = speed;
}

QString ReadOwnCommPort()
{
    return OwnProfile().value(QStringLiteral("Settings/CommPort")).toString();
}

void WriteOwnCommPort(const QString& portName)
{
    QSettings profile = OwnProfile();
    profile.setValue(QStringLiteral("Settings/CommPort"), portName);
    // sync writes the stored port out before this function returns.
    profile.sync();
}

QStringList ReadExtraPorts()
{
    return OwnProfile().value(QStringLiteral("Settings/ExtraCommPorts")).toStringList();
}

QStringList ListCommPorts()
{
    std::vector<std::string> extra;
    for (const QString& path : ReadExtraPorts())
        extra.push_back(path.toStdString());
    QStringList ports;
    for (const std::string& name : EnumSerialPorts("/sys/class/tty", extra))
        ports << QString::fromStdString(name);
    return ports;
}

} // namespace QflashSettings
