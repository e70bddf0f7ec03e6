/*
 * Reads one built-in image, addressed by number under the Qt resource prefix :/BINFILE/, into a
 * byte vector.
 */
#include "CResourceImages.h"

#include <QFile>

bool CResourceImages::Load(int resourceId, std::vector<BYTE>& bytes)
{
    QFile file(QStringLiteral(":/BINFILE/%1").arg(resourceId));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    bytes.assign(data.begin(), data.end());
    return true;
}
