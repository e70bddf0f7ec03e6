#pragma once
// The data of a band dragged from the point bar onto its graph ("Sylvane2k EQPoint"): the
// parent window of the bar that started the drag and the band, both pointers into the running
// program, so a drop is taken only inside the editor that made it.
#include "WinTypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CGraphPoint;
class QMimeData;
class QWidget;

struct EQPointDragData {
    QWidget* parent = nullptr;
    CGraphPoint* point = nullptr;

    static QString MimeType();
    // The two words as the clipboard format carries them.
    std::vector<BYTE> ToBytes() const;
    QMimeData* ToMimeData() const;
    // false when the data is missing or damaged.
    static bool FromMimeData(const QMimeData* data, EQPointDragData* out);
};
