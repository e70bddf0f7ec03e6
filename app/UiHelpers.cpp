/*
 * Free helpers for the user interface: fitting and measuring text, checking the UI language,
 * splitting paths, the program's version number, choosing a message box parent, sending a file to
 * the trash, the application icon, serial port names and the text for a failed file operation.
 * Most read only their arguments and Qt's global state; GetFileVersionNumber keeps its result in a
 * static once computed.
 */
#include "UiHelpers.h"

#include "NumberParsing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

#include <cerrno>
#include <memory>

QString FitTextToWidth(const QWidget* wnd, int width, const QString& text, const QFont* font, int margin)
{
    // An explicit font wins, then the widget's font, then the shared UI font.
    QFont chosen = font ? *font : (wnd ? wnd->font() : GetSharedUIFont());
    return FitTextToWidth(QFontMetrics(chosen), width, text, margin);
}

QString WidestStampText(const QFontMetrics& metrics, const QString& pattern)
{
    // Finds the digit with the widest advance, and ties keep the lower digit. With 8 widest, the
    // pattern yyyy-MM-dd becomes 8888-88-88.
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    return QString(pattern).replace(QRegularExpression(QStringLiteral("[yMdHms]")), widest);
}

int ItemTextMargins(const QAbstractItemView* view)
{
    // The result is twice the focus frame margin plus one, plus 6, so a margin of 2 gives 12.
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 6;
}

QString FormatOffOrNumber(int value)
{
    // Zero and any negative value read as Off.
    if (value <= 0)
        return QCoreApplication::translate("Helpers", "Off");
    return QString::number(value);
}

BOOL ParseNumber(const QString& text, double* value)
{
    // Anything outside ASCII cannot belong to a number; keep it so that the parse refuses it.
    const QByteArray bytes = text.toUtf8();
    return ParseNumber(bytes.constData(), value);
}

BOOL IsJapaneseUI()
{
    return QLocale().language() == QLocale::Japanese;
}

BOOL IsUSEnglishUI()
{
    const QLocale locale;
    return locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates;
}

BOOL IsCanadianUI()
{
    const QLocale locale;
    // Both English and French count, each only with Canada as territory.
    return (locale.language() == QLocale::English || locale.language() == QLocale::French)
        && locale.territory() == QLocale::Canada;
}

BOOL IsAllZero(const BYTE* data, int length)
{
    // A length of zero or less gives TRUE.
    for (int i = 0; i < length; ++i)
        if (data[i] != 0)
            return FALSE;
    return TRUE;
}

int AppendSeparator(QString& path, QChar ch)
{
    const int former = static_cast<int>(path.size());
    // An empty path, or one already ending in ch, gets no separator. The result is the former
    // length plus one either way, so a becomes a/ and gives 2.
    if (!path.isEmpty() && !path.endsWith(ch))
        path.append(ch);
    return former + 1;
}

QString GetDirectoryOfPath(const QString& path, BOOL keepSeparator)
{
    // Only forward slashes count; a path without one gives empty text.
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    if (slash < 0)
        return QString();
    QString folder = path.left(slash + 1);
    // Without keepSeparator the trailing slash goes, except for the root: /a/b.q gives /a, and
    // /b.q gives /.
    if (!keepSeparator && folder.size() > 1)
        folder.chop(1);
    return folder;
}

unsigned int GetFileVersionNumber()
{
    // The file version has four parts ("3, 0, 0, 0" for 3.00, the missing ones 0); the first
    // digit of each is one decimal digit of the number, so 3.00 gives 3000.
    static unsigned int cached = 0;
    // Zero marks the number as not yet computed.
    if (cached == 0) {
        const QStringList parts = QStringLiteral(Q5_VERSION_TEXT).split(QChar('.'));
        unsigned int number = 0;
        for (int i = 0; i < 4; ++i) {
            const QString part = i < parts.size() ? parts[i].trimmed() : QString();
            // Only the first character of each part counts, and a part that is missing or does not
            // start with a digit gives 0. So 2.15 gives 2100.
            const int digit = !part.isEmpty() && part.front().isDigit() ? part.front().digitValue() : 0;
            number = number * 10 + static_cast<unsigned int>(digit);
        }
        cached = number;
    }
    return cached;
}

QString GetFileTitle(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened for reading has no title.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QFileInfo(path).fileName();
}

QWidget* MessageBoxParent(QWidget* mainWindow)
{
    // A visible modal window that is not minimised comes first, so the box stacks above it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && !modal->isMinimized())
        return modal;
    // A hidden window has no place yet: a box over it would open where its unplaced geometry
    // lies, at the screen's corner.
    if (!mainWindow || !mainWindow->isVisible())
        return nullptr;
    if (mainWindow->isMinimized())
        mainWindow->setWindowState((mainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    return mainWindow;
}

BOOL ConfirmAndRecycleFile(QWidget* parent, const QString& path)
{
    const QFileInfo info(path);
    // Only a readable regular file is offered; anything else returns FALSE without asking.
    if (!info.isFile() || !info.isReadable())
        return FALSE;
    const QString question = QCoreApplication::translate("Helpers", "Are you sure want to send '%1' to the Recycle Bin?")
                                 .arg(info.fileName());
    const auto answer = QMessageBox::question(parent, QCoreApplication::translate("Helpers", "Confirm File Delete"),
                                              question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return FALSE;
    // A new account may not have the folder the trash lives in yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (QFile::moveToTrash(path))
        return TRUE;
    QMessageBox::warning(parent, QCoreApplication::translate("Helpers", "Confirm File Delete"),
                         QCoreApplication::translate("Helpers", "Cannot move '%1' to the Recycle Bin.").arg(info.fileName()));
    return FALSE;
}

#include <QIcon>
#include <QPainter>
#include <QPixmap>

QIcon MakeApplicationIcon()
{
    // Drawn by tools/artwork; four faders on a dark blue tile.
    QIcon icon;
    // There is one picture per size from the resources, so each place can take the size it needs.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/artwork/q530-%1.png").arg(size), QSize(size, size));
    return icon;
}

#include "CSerialPortList.h"
#include "LinkSettings.h"

#include <QStringList>

int GetSerialPortNames(QStringList& list, const ILinkSettings* settings)
{
    // Names are appended after whatever the list already holds, and the return is the whole list's
    // length.
    for (const SerialPortEntry& port : CSerialPortList().List(GetExtraSerialPorts(settings)))
        list.append(QString::fromStdString(port.name));
    return static_cast<int>(list.size());
}

namespace {

const char* FileFailureSource(const CFileFailure& failure)
{
    // The archive cause is checked first; only none goes on to the system error.
    switch (failure.cause) {
    case CArchiveException::none: break;
    case CArchiveException::endOfFile: return QT_TRANSLATE_NOOP("Helpers", "The file ends in the middle of its data.");
    case CArchiveException::badIndex:
    case CArchiveException::badClass: return QT_TRANSLATE_NOOP("Helpers", "The file is not of the expected kind.");
    case CArchiveException::badSchema:
        return QT_TRANSLATE_NOOP("Helpers", "The file was written by a version of the program that this one does not know.");
    default: return QT_TRANSLATE_NOOP("Helpers", "The file could not be read or written.");
    }
    switch (failure.osError) {
    case ENOENT:
    case ENOTDIR: return QT_TRANSLATE_NOOP("Helpers", "The folder does not exist.");
    case EACCES:
    case EPERM: return QT_TRANSLATE_NOOP("Helpers", "Access to the folder or the file was denied.");
    case ENOSPC:
    case EDQUOT: return QT_TRANSLATE_NOOP("Helpers", "The disk is full.");
    case EROFS: return QT_TRANSLATE_NOOP("Helpers", "The disk can only be read.");
    case ENAMETOOLONG: return QT_TRANSLATE_NOOP("Helpers", "The file name is too long.");
    case EISDIR: return QT_TRANSLATE_NOOP("Helpers", "A folder of that name is in the way.");
    default: return nullptr;
    }
}

} // namespace

QString FileFailureText(const CFileFailure& failure)
{
    // The texts were only marked for translation; they are translated here in the same context.
    if (const char* text = FileFailureSource(failure))
        return QCoreApplication::translate("Helpers", text);
    return QCoreApplication::translate("Helpers", "The system reported error %1.").arg(failure.osError);
}
