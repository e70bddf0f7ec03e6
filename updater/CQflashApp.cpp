/*
 * Names the program, installs its translations, and opens the serial link around one modal run of
 * the main dialog, closing it afterwards. The header declares the link and images before the
 * engine, so both exist when the engine is built from them.
 */
#include "CQflashApp.h"

#include "CQflashDlg.h"
#include "QflashSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

CQflashApp::CQflashApp()
    : m_engine(m_link, m_images)
{
}

int CQflashApp::InitInstance()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(QflashSettings::kOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(QflashSettings::kApplication));

    // The program's own texts travel inside it; Qt's (standard buttons) come from the system.
    auto install = [](const QString& name, const QString& folder) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        // A translator that does not load is deleted rather than left parented to the application.
        if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    };
    install(QStringLiteral("qflash"), QStringLiteral(":/i18n"));
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    m_link.Create();
    {
        CQflashDlg dlg(m_engine);
        dlg.exec();
    }
    m_link.Destroy();
    return 0;
}

void CQflashApp::ExitInstance()
{
    m_link.Destroy();
}

void CQflashApp::RunUpdate(CQflashDlg& dlg)
{
    m_engine.RunUpdate(dlg);
}
