#pragma once
// Pictures of windows left under the build folder for people to look at.
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

// Saves a picture of the window as folder/name.png beside the test program; a name may say
// anything, the file's name keeps only letters, digits and dashes of it.
inline void LeavePicture(QWidget* window, const QString& folder, const QString& name)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + folder;
    QDir().mkpath(path);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("-"));
    window->grab().save(path + QLatin1Char('/') + file + QStringLiteral(".png"));
}
