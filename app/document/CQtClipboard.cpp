/*
 * Carries the program's clipboard formats on the system clipboard as custom MIME types, through
 * one table that both lookups scan. The constructor installs this object as the current clipboard,
 * keeping the one it replaced so the destructor can restore it. It also listens for the system
 * clipboard's change signal to mark the cached list of formats stale. HasFormat and GetData read
 * that cached list before touching the contents. SetData and DragCopy both wrap the bytes with
 * MakeMimeData, then hand the result to the system clipboard or to a drag.
 */
#include "CQtClipboard.h"

#include "CUnitDropSource.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>

#include <iterator>

namespace {

// The one place that names the formats as MIME types.
struct FormatMimeType
{
    const char* format;
    const char* mimeType;
};

// Both lookups scan this table from the front and return the first match; a format or MIME type
// absent from it gives an empty result.
constexpr FormatMimeType kFormatMimeTypes[] = {
    {kElementDataFormat, "application/x-sylvane2k-elements"},
    {kUnitDataFormat, "application/x-sylvane2k-decive"},
    {kEQPointFormat, kEQPointMimeType},
};

const QMimeData* ClipboardContents()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

} // namespace

CQtClipboard::CQtClipboard()
{
    m_previous = SetClipboard(this);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // The lambda captures this, so the destructor cuts the connection before the object goes,
        // and a later clipboard change cannot reach it.
        m_changes = QObject::connect(clipboard, &QClipboard::dataChanged, clipboard,
                                     [this] { m_formatsKnown = false; });
    }
}

CQtClipboard::~CQtClipboard()
{
    QObject::disconnect(m_changes);
    // The previous clipboard comes back only while this object is still the installed one; another
    // installed later stays in place.
    if (GetClipboard() == this)
        SetClipboard(m_previous);
}

QString CQtClipboard::MimeTypeFor(const std::string& format)
{
    for (const FormatMimeType& entry : kFormatMimeTypes)
        if (format == entry.format)
            return QString::fromLatin1(entry.mimeType);
    return {};
}

std::string CQtClipboard::FormatFor(const QString& mimeType)
{
    for (const FormatMimeType& entry : kFormatMimeTypes)
        if (mimeType == QLatin1String(entry.mimeType))
            return entry.format;
    return {};
}

QMimeData* CQtClipboard::MakeMimeData(const std::string& format, const std::vector<BYTE>& bytes)
{
    const QString mimeType = MimeTypeFor(format);
    if (mimeType.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(mimeType, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return data;
}

const QStringList& CQtClipboard::Formats() const
{
    // The list is refilled on the first call after construction, after a change signal, or after
    // SetData cleared the flag.
    if (!m_formatsKnown) {
        const QMimeData* contents = ClipboardContents();
        m_formats = contents ? contents->formats() : QStringList();
        m_formatsKnown = true;
    }
    return m_formats;
}

bool CQtClipboard::HasFormat(const std::string& format) const
{
    const QString mimeType = MimeTypeFor(format);
    return !mimeType.isEmpty() && Formats().contains(mimeType);
}

bool CQtClipboard::GetData(const std::string& format, std::vector<BYTE>* bytes) const
{
    if (!HasFormat(format))
        return false;
    const QByteArray data = ClipboardContents()->data(MimeTypeFor(format));
    // A null bytes pointer turns the call into a plain check that the format is present.
    if (bytes)
        bytes->assign(data.begin(), data.end());
    return true;
}

void CQtClipboard::SetData(const std::string& format, std::vector<BYTE> bytes)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QMimeData* data = MakeMimeData(format, bytes);
    // The cache is cleared here as well, so the next HasFormat asks the system again even before
    // the change signal arrives.
    m_formatsKnown = false;
    if (clipboard && data)
        clipboard->setMimeData(data, QClipboard::Clipboard); // the clipboard owns it now
    else
        delete data;
}

// The drag starts where the pointer is: the view that offers the data has already decided that
// the press became a drag.
void CQtClipboard::DragCopy(const std::string& format, std::vector<BYTE> bytes, const RECT*)
{
    QWidget* source = QApplication::activeWindow();
    QMimeData* data = MakeMimeData(format, bytes);
    // With no active window or an unknown format no drag takes the mime data, so it is freed here.
    if (!source || !data) {
        delete data;
        return;
    }
    // An equaliser band shows the program's own copy cursor where it may be dropped.
    if (format == kEQPointFormat)
        CPointDropSource::DoDragDrop(source, data, Qt::CopyAction);
    else
        CUnitDropSource::DoDragDrop(source, data, Qt::CopyAction);
}
