#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The application profile: values in sections ("Settings", "Recent File List"), kept in the
// user's configuration folder under the organisation and the application title. Readers
// always pass the default they mean.
class CProfile
{
public:
    static constexpr const char* kOrganisation = "Marivo Corporation";
    static constexpr const char* kApplication = "Q530 Control Software";

    CProfile();
    // The settings of another application name of the organisation (the folder settings).
    CProfile(const QString& organisation, const QString& application);
    // A profile in a file of its own.
    explicit CProfile(const QString& fileName);
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // A stored number comes back limited to the range its dialog allows (SettingRanges).
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) const;
    bool WriteProfileInt(const QString& section, const QString& entry, int value);
    QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = {}) const;
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    QByteArray GetProfileBinary(const QString& section, const QString& entry) const;
    bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value);
    bool Contains(const QString& section, const QString& entry) const;

    void Sync();
    QString FileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};
