#include "CQflashApp.h"

#include "CQflashDlg.h"
#include "QflashSettings.h"

#include <QCoreApplication>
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

    // Translations travel inside the program, when the build carries them.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("qflash"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(translator);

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
