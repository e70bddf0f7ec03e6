#pragma once
// The running program with its block managers, driven through its print commands; what was
// printed is read back from the PDF with pdftotext.
#include "RunningAppFixture.h"
#include "CBlockManagerFactory.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

// Answers the modal dialogs that open one after the other, in order, as a user would.
class DialogScript
{
public:
    using Step = std::function<void(QWidget*)>;
    explicit DialogScript(std::vector<Step> steps) : m_steps(std::move(steps)) { Arm(); }
    ~DialogScript() { *m_alive = false; }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    bool Done() const { return m_next == m_steps.size(); }

private:
    void Arm()
    {
        // A script that a test left unfinished stops polling when it goes.
        QTimer::singleShot(0, [this, alive = m_alive] {
            if (*alive)
                Poll();
        });
    }
    void Poll()
    {
        if (Done() || ++m_polls > 100000)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_last) {
            m_last = modal;
            m_steps[m_next++](modal);
        }
        if (!Done())
            Arm();
    }

    std::vector<Step> m_steps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::size_t m_next = 0;
    int m_polls = 0;
    QWidget* m_last = nullptr;
};

class PrintFixture : public RunningAppTest
{
protected:
    // File > Print to PDF with the print area chosen by area (null: as the sheet opens);
    // returns the text of the PDF, pages ended by form feeds. The file stays in m_lastPdf.
    QString PrintToPdf(const std::function<void(class CPrintSheet*)>& area = {});
    static int PageCount(const QString& text) { return static_cast<int>(text.count(QLatin1Char('\f'))); }
    // The lines of the text with their runs of blanks folded to one.
    static QStringList Lines(const QString& text);

    CBlockManagerFactory m_blockManagers;
    int m_pdfCount = 0;
    QString m_lastPdf;
};
