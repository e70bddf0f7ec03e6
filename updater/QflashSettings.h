#pragma once
#include <QString>
#include <QStringList>

// Where the updater keeps and finds its settings. The control program's last working port and
// speed are the defaults; the updater's own profile remembers the port of its last success.
namespace QflashSettings {

inline constexpr char kOrganization[] = "Marivo Corporation";
inline constexpr char kApplication[] = "Qflash";
// The key whose "StdCommPort" and "StdCommSpeed" give the defaults (not the control program's
// own profile, which keeps values of the same names under its application title).
inline constexpr char kSharedDefaults[] = "Sylvane 2000";
// The longest port name the shared key may hold, its terminating zero included.
inline constexpr int kSharedPortBytes = 256;

// The port chosen before any setting is read.
QString DefaultPortName();

// Port and speed index from the shared key. The speed is read only when the port was: a missing
// or overlong port leaves both as they were. A speed index outside the speed table leaves the
// speed as it was.
void ReadSharedCommDefaults(QString& portName, int& speedIndex);

// The updater's own "CommPort" (empty when none was stored).
QString ReadOwnCommPort();
void WriteOwnCommPort(const QString& portName);

// Extra device paths for the port list (for example pseudo-terminals), from "ExtraCommPorts".
QStringList ReadExtraPorts();

// The full port list of this machine.
QStringList ListCommPorts();

} // namespace QflashSettings
