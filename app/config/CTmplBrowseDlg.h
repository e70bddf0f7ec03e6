#pragma once
#include <QDialog>

class CDriveTree;
class IAppSettings;
class CTmplFileListCtrl;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// Picks a template file from a folder: folder tree, file list (name, date, keyword), the
// selected file's comment, and deleting a file to the desktop's trash. The unit and the
// crossover browsers differ in extension and filter; both start in the crossover-template
// folder of the settings and keep there the folder OK ends in.
class CTmplBrowseDlg : public QDialog
{
    Q_OBJECT

public:
    ~CTmplBrowseDlg() override;

    QString ChosenPath() const { return m_chosenPath; }
    QString ChosenKeyword() const { return m_chosenKeyword; }
    QString ChosenComment() const { return m_chosenComment; }

    // Lists the folder (as a selection in the tree does).
    void SetFolder(const QString& folder);
    QString Folder() const { return m_folder; }
    void Refresh();
    void SetViewMode(int mode);
    void DeleteSelected();

    CTmplFileListCtrl* FileList() const { return m_list; }
    CDriveTree* Tree() const { return m_tree; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPlainTextEdit* CommentBox() const { return m_comment; }
    QCheckBox* UsableOnlyBox() const { return m_usableOnly; }

    void accept() override;

protected:
    // settings null: the current folder, kept nowhere.
    CTmplBrowseDlg(bool xover, IAppSettings* settings, QWidget* parent);

    // Whether a file of this group size may be chosen (crossover templates: the group's size).
    virtual bool IsUsable(int groupSize) const = 0;
    bool UsableOnly() const;
    void Init();

private:
    void ListFiles();
    void OnSelect(int row);
    void TakeSelection();

    bool m_xover;
    IAppSettings* m_settings;
    CDriveTree* m_tree;
    CTmplFileListCtrl* m_list;
    QPlainTextEdit* m_comment;
    QPushButton* m_ok;
    QPushButton* m_delete;
    QCheckBox* m_usableOnly = nullptr;
    QToolButton* m_viewButtons[3];
    QString m_folder;
    int m_selectedItem = -1;
    QString m_chosenPath;
    QString m_chosenKeyword;
    QString m_chosenComment;
};
