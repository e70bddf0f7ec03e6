#include "CTmplSaveDlg.h"

#include "CShiftJisLimit.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CTmplSaveDlg::CTmplSaveDlg(const QString& suffix, const QString& folder, const QString& fileName,
                           const QString& keyword, const QString& comment, QWidget* parent)
    : QDialog(parent), m_files(new QFileDialog(this, QString(), folder)), m_keyword(new QLineEdit),
      m_comment(new QPlainTextEdit)
{
    // The desktop's save dialog, under its own title.
    setWindowTitle(tr("Save As"));
    auto* layout = new QVBoxLayout(this);
    // Embedded, the dialog never changes the process's current folder.
    m_files->setWindowFlags(Qt::Widget);
    m_files->setOption(QFileDialog::DontUseNativeDialog);
    m_files->setAcceptMode(QFileDialog::AcceptSave);
    m_files->setFileMode(QFileDialog::AnyFile);
    m_files->setDefaultSuffix(suffix);
    // The filter reads the same in every language.
    m_files->setNameFilter(QStringLiteral("Template Files (*.%1)").arg(suffix));
    if (!fileName.isEmpty())
        m_files->selectFile(fileName);
    layout->addWidget(m_files, 1);

    auto* panel = new QFormLayout;
    // Typing stops at the field's size, counted as stored.
    CShiftJisLimit::Apply(m_keyword, kKeywordBytes);
    CShiftJisLimit::Apply(m_comment, kCommentBytes);
    m_keyword->setText(keyword);
    m_comment->setPlainText(comment);
    m_comment->setMaximumHeight(70);
    // Return starts a new line; Tab goes on to the next control, as in every other field, and a
    // long line scrolls sideways instead of wrapping.
    m_comment->setTabChangesFocus(true);
    m_comment->setLineWrapMode(QPlainTextEdit::NoWrap);
    panel->addRow(tr("&Keyword:"), m_keyword);
    panel->addRow(tr("&Comment:"), m_comment);
    layout->addLayout(panel);

    connect(m_files, &QFileDialog::fileSelected, this, [this](const QString& file) {
        m_filePath = file;
        accept();
    });
    connect(m_files, &QFileDialog::rejected, this, &QDialog::reject);
    resize(720, 520);
}

QString CTmplSaveDlg::Keyword() const { return m_keyword->text(); }
QString CTmplSaveDlg::Comment() const { return m_comment->toPlainText(); }
