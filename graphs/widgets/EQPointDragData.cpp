/*
 * Packs a dragged band's two pointers into a fixed 16-byte payload under the band's MIME type, and
 * unpacks them on the drop side. The values mean something only inside the running program that
 * made them.
 */
#include "EQPointDragData.h"

#include "IClipboard.h"

#include <QMimeData>
#include <cstdint>
#include <cstring>

QString EQPointDragData::MimeType()
{
    return QString::fromLatin1(kEQPointMimeType);
}

std::vector<BYTE> EQPointDragData::ToBytes() const
{
    // Each pointer is widened to 64 bits, so the payload has the same size whatever the pointer
    // width.
    const std::uint64_t words[2] = {reinterpret_cast<std::uintptr_t>(parent), reinterpret_cast<std::uintptr_t>(point)};
    const auto* bytes = reinterpret_cast<const BYTE*>(words);
    return std::vector<BYTE>(bytes, bytes + sizeof words);
}

QMimeData* EQPointDragData::ToMimeData() const
{
    const std::vector<BYTE> bytes = ToBytes();
    auto* data = new QMimeData;
    data->setData(MimeType(), QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return data;
}

bool EQPointDragData::FromMimeData(const QMimeData* data, EQPointDragData* out)
{
    if (!data || !data->hasFormat(MimeType()))
        return false;
    const QByteArray bytes = data->data(MimeType());
    std::uint64_t words[2] = {};
    // Any other length is refused before copying, so a short or foreign payload never fills out.
    if (bytes.size() != static_cast<qsizetype>(sizeof words))
        return false;
    std::memcpy(words, bytes.constData(), sizeof words);
    out->parent = reinterpret_cast<QWidget*>(static_cast<std::uintptr_t>(words[0]));
    out->point = reinterpret_cast<CGraphPoint*>(static_cast<std::uintptr_t>(words[1]));
    return true;
}
