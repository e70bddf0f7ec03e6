#include "PrintFixture.h"

#include "CDev0853.h"
#include "CPrintSheet.h"
#include "CPrtPage.h"
#include "CommandIds.h"
#include "Layout0853.h"
#include "QtPrinters.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

QString PrintFixture::PrintToPdf(const std::function<void(CPrintSheet*)>& area)
{
    const QString path = TempPath(QStringLiteral("printout-%1.pdf").arg(m_messages.size() + m_pdfCount++));
    DialogScript script({
        [&](QWidget* w) {
            auto* sheet = qobject_cast<CPrintSheet*>(w);
            ASSERT_NE(sheet, nullptr);
            if (area)
                area(sheet);
            sheet->OkButton()->click();
        },
        [&](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept");
        },
    });
    m_frame->OnCommand(ID_FILE_PRINT_PDF);
    EXPECT_TRUE(script.Done());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(60000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

QStringList PrintFixture::Lines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            lines.push_back(line);
    }
    return lines;
}

namespace {

class PrintOutTest : public PrintFixture
{
};

TEST_F(PrintOutTest, Dump)
{
    m_frame->OnCommand(ID_UNIT_CREATE);
    ASSERT_TRUE(m_doc->HasUnit());
    const QString text = PrintToPdf();
    std::printf("%s\n", text.toUtf8().constData());
    std::printf("pages %d\n", PageCount(text));
}

} // namespace
