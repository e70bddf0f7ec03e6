#pragma once
#include "CException.h"
#include "FitTextToWidth.h"
#include "SharedUIFont.h"
#include "WinTypes.h"

#include <QString>
#include <QStringList>

class QFont;
class QWidget;

// FitTextToWidth in the given font, or in the widget's own font when font is null.
QString FitTextToWidth(const QWidget* wnd, int width, const QString& text, const QFont* font, int margin);


class QAbstractItemView;
class QFontMetrics;

// The widest a time stamp of the pattern ("yyyy/MM/dd HH:mm:ss") can be in the font: the
// pattern with every field letter the font's widest digit.
QString WidestStampText(const QFontMetrics& metrics, const QString& pattern);

// What an item view's column needs besides its text: the margin the view leaves either side of
// the text and a few pixels more that keep it off the next column.
int ItemTextMargins(const QAbstractItemView* view);

// "Off" for 0 and below, else the number (the delay editors).
QString FormatOffOrNumber(int value);

// ParseNumber for text typed into a Qt control.
BOOL ParseNumber(const QString& text, double* value);

// The user interface's language, from the default locale (the system's unless a test sets one).
BOOL IsJapaneseUI();
BOOL IsUSEnglishUI();
BOOL IsCanadianUI();

// Empty string helper kept for the editors that ask for one.
inline QString MakeEmptyString() { return QString(); }

// TRUE when all length bytes are 0 (a password field that holds nothing).
BOOL IsAllZero(const BYTE* data, int length);

// Appends ch to a non-empty path that does not end with it; answers the former length + 1.
int AppendSeparator(QString& path, QChar ch = QChar('/'));

// The folder of a file path, with or without its trailing separator.
QString GetDirectoryOfPath(const QString& path, BOOL keepSeparator);

// The program's own file version packed as decimal digits, one per part (3.00, that is
// 3.0.0.0, gives 3000).
unsigned int GetFileVersionNumber();

// The file's title as the desktop shows it, read by opening the file: its name with its
// extension (no desktop here hides the extensions of the files it knows); empty when the file
// cannot be opened.
QString GetFileTitle(const QString& path);

// The window a message box or a question of the program stands over, centred: the modal window
// in front when there is one, else the main window (brought back first when it is minimised);
// none while the main window has not shown yet (at start-up), and the box is then centred on
// the screen where the main window will open.
QWidget* MessageBoxParent(QWidget* mainWindow);

// Asks whether to move the file to the desktop's trash and does so; FALSE when the file does
// not exist, the user says no or the move fails.
BOOL ConfirmAndRecycleFile(QWidget* parent, const QString& path);

// Why a file could not be read or written, in the user's language: the archive's cause, or the
// system's error for a device that failed.
QString FileFailureText(const CFileFailure& failure);

class QIcon;
// The program's icon, drawn at the sizes the desktop asks for (the same picture as the
// installed q530.svg).
QIcon MakeApplicationIcon();

class ILinkSettings;

// Appends the machine's serial ports ("COMn", by the transports' numbering, with the extra
// device paths of the settings) and answers the list's count.
int GetSerialPortNames(QStringList& list, const ILinkSettings* settings);
