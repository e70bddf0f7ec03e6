/*
 * Keeps up to m_size absolute, cleaned paths, newest first. It loads and saves them as numbered
 * entries of the profile and builds their menu labels.
 */
#include "CRecentFileList.h"

#include "CProfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryName(int index) { return QStringLiteral("File%1").arg(index + 1); }

QString Normalised(const QString& path)
{
    // Makes different spellings of one file agree, so a relative name and its absolute form count
    // as one entry.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString normalised = Normalised(path);
    m_paths.removeAll(normalised);
    m_paths.prepend(normalised);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_paths.size())
        m_paths.removeAt(index);
}

QString CRecentFileList::MenuText(int index) const
{
    const QString path = Path(index);
    if (path.isEmpty())
        return QString();
    QString shown = QDir::toNativeSeparators(path);
    const QString home = QDir::homePath();
    // The slash keeps a folder such as /home/uv from matching a home of /home/u.
    if (path.startsWith(home + QLatin1Char('/')))
        shown = QStringLiteral("~") + path.mid(home.size());
    constexpr int kLongest = 60;
    // A text over 60 characters keeps its last 57 after three dots, 60 in all.
    if (shown.size() > kLongest)
        shown = QStringLiteral("...") + shown.right(kLongest - 3);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Entries 0 to 8 get the mnemonics &1 to &9 and later ones a plain number; the ampersands
    // doubled above show as one.
    const QString number = index < 9 ? QStringLiteral("&%1").arg(index + 1) : QString::number(index + 1);
    return number + QLatin1Char(' ') + shown;
}

void CRecentFileList::ReadList(const CProfile& profile)
{
    m_paths.clear();
    for (int i = 0; i < m_size; ++i) {
        const QString path = profile.GetProfileString(kSection, EntryName(i));
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void CRecentFileList::WriteList(CProfile& profile) const
{
    // Unused slots get empty text, which clears entries left from a longer list.
    for (int i = 0; i < m_size; ++i)
        profile.WriteProfileString(kSection, EntryName(i), m_paths.value(i));
}
