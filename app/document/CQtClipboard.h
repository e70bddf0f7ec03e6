#pragma once
#include "IClipboard.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

class QMimeData;

// The unit's clipboard on the system clipboard: each of the unit's formats travels as a custom
// MIME type, so that copies between two running programs (or a drop from one into the other)
// keep their data while other programs ignore it. Installs itself for its lifetime. The
// formats are asked for once after each change of the clipboard, not at every question.
class CQtClipboard : public IClipboard
{
public:
    CQtClipboard();
    ~CQtClipboard() override;
    CQtClipboard(const CQtClipboard&) = delete;
    CQtClipboard& operator=(const CQtClipboard&) = delete;

    bool HasFormat(const std::string& format) const override;
    bool GetData(const std::string& format, std::vector<BYTE>* bytes) const override;
    void SetData(const std::string& format, std::vector<BYTE> bytes) override;
    // Runs the drag from the active window; without one (nothing on screen) nothing happens.
    void DragCopy(const std::string& format, std::vector<BYTE> bytes, const RECT* dragStart) override;

    // The MIME type of one of the unit's formats; empty for a format the program does not know.
    static QString MimeTypeFor(const std::string& format);
    // The unit's format carried by mimeType, or empty.
    static std::string FormatFor(const QString& mimeType);
    // mime data holding the bytes under the format's MIME type; null for an unknown format.
    static QMimeData* MakeMimeData(const std::string& format, const std::vector<BYTE>& bytes);

private:
    // The formats on the clipboard, asked for once after each change: asking the system's
    // clipboard is a round trip to the display server.
    const QStringList& Formats() const;

    IClipboard* m_previous;
    QMetaObject::Connection m_changes;
    mutable QStringList m_formats;
    mutable bool m_formatsKnown = false;
};
