#pragma once
#include "ILayoutDocument.h"

#include <QObject>

#include <vector>

class CMainFrame;
class CMiraDoc;

// The document and the main window as the views of the unit layout see them: passes the
// document's hints and messages on to those views, and their commands to the main window's
// routing.
class CLayoutDocument : public QObject, public ILayoutDocument
{
    Q_OBJECT

public:
    CLayoutDocument(CMiraDoc& document, CMainFrame& frame);
    ~CLayoutDocument() override;

    CDeviceMan* GetUnitAt(int slot) const override;
    QString GetTitle() const override;
    BOOL IsOnline() const override;
    int GetConnectionMode() const override;
    BOOL CanEditNames() const override;
    BOOL CanChangeUnitConfiguration() const override;
    BOOL CanEditUnit() const override;
    CUndoHistory* GetUndoHistory() override;
    CUndoHistory* GetRedoHistory() override;
    void UpdateAllViews(ILayoutView* sender, int hint, CDeviceMan* unit) override;
    void AddView(ILayoutView* view) override;
    void RemoveView(ILayoutView* view) override;
    void RouteCommand(int id) override;
    void UpdateCommand(CCmdUI& state) override;
    void RepaintMainWindow() override;
    std::unique_ptr<IClipboardData> ClipboardDataFrom(const QMimeData* data) override;
    BOOL CanPasteUnit(const IClipboardData* data) override;
    void PasteUnit(int slot, const IClipboardData* data) override;
    void ShowMessage(const QString& text) override;

private:
    void OnDocumentHint(int hint, void* hintObject);
    void OnDocumentMessage(unsigned message, quintptr wParam, qintptr lParam);

    CMiraDoc& m_document;
    CMainFrame& m_frame;
    std::vector<ILayoutView*> m_views;
    // SendToViews announces a message twice (with and without its parameters): the second
    // announcement is dropped.
    int m_pendingDuplicate = -1;
};
