#pragma once
// A clean profile for every test: the application's settings files are removed before and
// after, so tests neither see each other's settings nor leave any behind.
#include "CProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CleanProfileTest : public ::testing::Test
{
protected:
    void SetUp() override { RemoveProfiles(); }
    void TearDown() override { RemoveProfiles(); }

    static void RemoveProfiles()
    {
        QFile::remove(CProfile().FileName());
        QFile::remove(CProfile(QString::fromLatin1(CProfile::kOrganisation), QStringLiteral("Mira")).FileName());
    }

    QString TempPath(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};
