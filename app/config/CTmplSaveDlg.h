#pragma once
#include <QDialog>

class QFileDialog;
class QLineEdit;
class QPlainTextEdit;

// The "save as" dialog of a template: the file dialog with a keyword (at most 15 bytes as
// stored) and a comment (at most 255). The unit and crossover dialogs differ in extension
// and starting folder.
class CTmplSaveDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kKeywordBytes = 15;
    static constexpr int kCommentBytes = 255;

    QString FilePath() const { return m_filePath; }
    QString Keyword() const;
    QString Comment() const;

    QFileDialog* FileDialog() const { return m_files; }
    QLineEdit* KeywordEdit() const { return m_keyword; }
    QPlainTextEdit* CommentEdit() const { return m_comment; }

protected:
    CTmplSaveDlg(const QString& suffix, const QString& folder, const QString& fileName, const QString& keyword,
                 const QString& comment, QWidget* parent);

private:
    QFileDialog* m_files;
    QLineEdit* m_keyword;
    QPlainTextEdit* m_comment;
    QString m_filePath;
};
