#pragma once
#include <QString>
#include <QStringList>

// Where the updater keeps and finds its settings. The control program's last working port and
// speed are the defaults; the updater's own profile remembers the port of its last success.
namespace QflashSettings {

inline constexpr char kOrganization[] = "Marivo Corporation";
inline constexpr char kApplication[] = "Qflash";
// The control program keeps its profile under its application title.
inline constexpr char kControlProgram[] = "Q530 Control Software";

// The port chosen before any setting is read.
QString DefaultPortName();

// Port and speed index from the control program's settings. A missing or empty port, or the
// TCP marker "Socket", leaves both as they were; a speed index outside the speed table leaves
// the speed as it was.
void ReadSharedCommDefaults(QString& portName, int& speedIndex);

// The updater's own "CommPort" (empty when none was stored).
QString ReadOwnCommPort();
void WriteOwnCommPort(const QString& portName);

// Extra device paths for the port list (for example pseudo-terminals), from "ExtraCommPorts".
QStringList ReadExtraPorts();

// The full port list of this machine.
QStringList ListCommPorts();

} // namespace QflashSettings
