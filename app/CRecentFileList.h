#pragma once
#include <QString>
#include <QStringList>

class CProfile;

// The most recently used documents, newest first, kept in the profile section
// "Recent File List" as "File1" ... "File8".
class CRecentFileList
{
public:
    static constexpr int kDefaultSize = 8;

    explicit CRecentFileList(int size = kDefaultSize) : m_size(size) {}

    // Puts the path at the top; an entry for the same file moves up instead of doubling.
    void Add(const QString& path);
    void Remove(int index);
    void Clear() { m_paths.clear(); }

    int GetSize() const { return m_size; }
    int Count() const { return static_cast<int>(m_paths.size()); }
    QString Path(int index) const { return m_paths.value(index); }
    const QStringList& Paths() const { return m_paths; }

    // The menu text of entry index: "&1 name"; the path is shortened to fit when it is long.
    QString MenuText(int index) const;

    void ReadList(const CProfile& profile);
    void WriteList(CProfile& profile) const;

private:
    int m_size;
    QStringList m_paths;
};
