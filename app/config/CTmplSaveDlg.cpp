#include "CTmplSaveDlg.h"

#include "CShiftJisText.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The text cut to what its field holds as Shift-JIS bytes (never inside a character).
QString Fit(const QString& text, int bytes)
{
    return CShiftJisText::ToUnicode(CShiftJisText::FromUnicode(text, static_cast<size_t>(bytes)));
}

} // namespace

CTmplSaveDlg::CTmplSaveDlg(const QString& suffix, const QString& folder, const QString& fileName,
                           const QString& keyword, const QString& comment, QWidget* parent)
    : QDialog(parent), m_files(new QFileDialog(this, QString(), folder)), m_keyword(new QLineEdit),
      m_comment(new QPlainTextEdit)
{
    setWindowTitle(tr("Save as"));
    auto* layout = new QVBoxLayout(this);
    // Embedded, the dialog never changes the process's current folder.
    m_files->setWindowFlags(Qt::Widget);
    m_files->setOption(QFileDialog::DontUseNativeDialog);
    m_files->setAcceptMode(QFileDialog::AcceptSave);
    m_files->setFileMode(QFileDialog::AnyFile);
    m_files->setDefaultSuffix(suffix);
    m_files->setNameFilter(tr("Template Files (*.%1)").arg(suffix));
    if (!fileName.isEmpty())
        m_files->selectFile(fileName);
    layout->addWidget(m_files, 1);

    auto* panel = new QFormLayout;
    m_keyword->setMaxLength(kKeywordBytes);
    m_keyword->setText(Fit(keyword, kKeywordBytes));
    m_comment->setPlainText(Fit(comment, kCommentBytes));
    m_comment->setMaximumHeight(70);
    panel->addRow(tr("&Keyword:"), m_keyword);
    panel->addRow(tr("&Comment:"), m_comment);
    layout->addLayout(panel);

    // Typing stops at the field's size, counted as stored.
    connect(m_keyword, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString fitted = Fit(text, kKeywordBytes);
        if (fitted != text)
            m_keyword->setText(fitted);
    });
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_comment->toPlainText();
        const QString fitted = Fit(text, kCommentBytes);
        if (fitted != text) {
            const QSignalBlocker block(m_comment);
            m_comment->setPlainText(fitted);
            m_comment->moveCursor(QTextCursor::End);
        }
    });
    connect(m_files, &QFileDialog::fileSelected, this, [this](const QString& file) {
        m_filePath = file;
        accept();
    });
    connect(m_files, &QFileDialog::rejected, this, &QDialog::reject);
    resize(720, 520);
}

QString CTmplSaveDlg::Keyword() const { return Fit(m_keyword->text(), kKeywordBytes); }
QString CTmplSaveDlg::Comment() const { return Fit(m_comment->toPlainText(), kCommentBytes); }
