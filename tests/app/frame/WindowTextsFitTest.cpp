// The program's dialogs and the memory bar show every text whole, in English and in Japanese
// with the face a Japanese desktop gives: no text cut by its control, none running into a
// neighbour or past the edge of its panel.
#include "RunningAppFixture.h"
#include "CAboutDlg.h"
#include "CAdminPasswordDlg.h"
#include "CContactInDlg.h"
#include "CContactOutDlg.h"
#include "CCrossfadeDlg.h"
#include "CMemoryNamesDlg.h"
#include "CMemoryTabViewBar.h"
#include "CNamesDlg.h"
#include "CProtectDlg.h"
#include "CSecuritySettingsDlg.h"
#include "CStoreRestrictionDlg.h"
#include "CVersionDlg.h"
#include "DesktopLanguage.h"
#include "TextFit.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class WindowTextsFit : public RunningAppTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The program starts in the language of the test.
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        m_language = std::make_unique<DesktopLanguage>(GetParam());
        StartApp();
    }

    void TearDown() override
    {
        RunningAppTest::TearDown();
        m_language.reset();
    }

    static std::string Report(const QString& what, const QStringList& problems)
    {
        return (what + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))).toStdString();
    }

    std::unique_ptr<DesktopLanguage> m_language;
};

} // namespace

TEST_P(WindowTextsFit, TheDialogsShowTheirTextsWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::function<QDialog*(QWidget*)>> makers = {
        [](QWidget* parent) { return new CAboutDlg(parent); },
        [](QWidget* parent) { return new CVersionDlg(parent); },
        [](QWidget* parent) { return new CNamesDlg(parent); },
        [](QWidget* parent) { return new CMemoryNamesDlg(parent); },
        [](QWidget* parent) { return new CCrossfadeDlg(parent); },
        [](QWidget* parent) { return new CProtectDlg(parent); },
        [](QWidget* parent) { return new CContactInDlg(parent); },
        [](QWidget* parent) { return new CContactOutDlg(parent); },
        [](QWidget* parent) { return new CAdminPasswordDlg(parent); },
        [](QWidget* parent) { return new CSecuritySettingsDlg(CSecuritySettingsDlg::Values{}, false, 1, parent); },
        [](QWidget* parent) { return new CStoreRestrictionDlg(CStoreRestrictionDlg::Levels{}, false, parent); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<QDialog> dialog(make(m_frame));
        dialog->adjustSize();
        dialog->show();
        QApplication::processEvents();
        const QStringList problems = TextFit::Problems(dialog.get());
        EXPECT_TRUE(problems.isEmpty()) << Report(dialog->windowTitle(), problems);
        dialog->hide(); // as a dialog is when its run ends
    }
}

TEST_P(WindowTextsFit, TheMemoryBarShowsItsTextsWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    m_doc->CreateUnit(1, TRUE);
    m_frame->show();
    QApplication::processEvents();
    const QStringList problems = TextFit::Problems(m_frame->MemoryTabBar());
    EXPECT_TRUE(problems.isEmpty()) << Report(QStringLiteral("memory bar"), problems);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowTextsFit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Japanese" : "English"); });
