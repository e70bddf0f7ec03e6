#pragma once
#include "CInplaceEdit.h"

#include <QWidget>

class CMemoryListBox;
class CMiraDoc;
class IMainWindowSink;
class QLabel;
class QPushButton;
class QTimer;

// The form inside the memory bar: the memory list with its Change (or Trash) and Store buttons
// and the two in-place editors for a memory's name and crossfade time. It reads the document
// for its buttons and runs recall and store; names and crossfade times go to the main window.
class CMemorySelectView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRenameTimer = 1001;
    static constexpr int kCrossfadeTimer = 1002;
    static constexpr int kClickDelayMs = 200;

    CMemorySelectView(CMiraDoc& document, IMainWindowSink* frame, QWidget* parent = nullptr);

    CMemoryListBox* List() const { return m_list; }
    QPushButton* StoreButton() const { return m_store; }
    QPushButton* ChangeButton() const { return m_change; }
    CInplaceEdit* NameEditor() const { return m_nameEdit; }
    CInplaceEdit* CrossfadeEditor() const { return m_crossfadeEdit; }
    // The main window goes before the view: an edit open then reports to no one.
    void ForgetFrame() { m_frame = nullptr; }
    // The click timer waiting to fire (0 none).
    int PendingTimer() const { return m_pendingTimer; }

    // Makes row the current memory and the selection.
    void SelectRow(int row);
    void SetEdited(bool edited);
    void UpdateButtons();
    int GetSelection() const;
    QString GetNameEditText() const;
    // The crossfade editor's value in tenths of a second on the 0.5 s grid; false when the
    // edit holds no number or nothing (Esc).
    bool ParseCrossfadeEdit(int* tenths) const;

    // What a click, a double click and the click timer do (the list's signals land here).
    void OnRowClicked(int row);
    void OnRowDoubleClicked(int row);
    void OnTimer(int id);
    void OnChange();
    void OnStore();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OpenNameEditor();
    void OpenCrossfadeEditor();
    void OnEditDone(unsigned message);
    void StartClickTimer(int id);
    bool CanEditNames() const;

    CMiraDoc& m_document;
    IMainWindowSink* m_frame;
    QPushButton* m_store;
    QPushButton* m_change;
    QLabel* m_crossfadeHead;
    CMemoryListBox* m_list;
    int m_selectedRow = 0;
    int m_pendingTimer = 0;
    QTimer* m_clickTimer;
    bool m_edited = false;
    CInplaceEdit* m_nameEdit = nullptr;
    CInplaceEdit* m_crossfadeEdit = nullptr;
    QString m_crossfadeStart; // what the crossfade editor opened with
};
