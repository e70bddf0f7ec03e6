#pragma once
#include <QWidget>

class CMemorySelectView;
class CMiraDoc;
class IMainWindowSink;

// The content of the "Memory View" bar: it holds the memory view and passes the main frame's
// calls on to it.
class CMemoryTabViewBar : public QWidget
{
    Q_OBJECT

public:
    CMemoryTabViewBar(CMiraDoc& document, IMainWindowSink* frame, QWidget* parent = nullptr);

    CMemorySelectView* View() const { return m_view; }

    void SelectRow(int row);
    void SetName(int row, const QString& name);
    void SetProtected(int row, bool isProtected);
    void SetCrossfade(int row, int tenths);
    void SetEdited(bool edited);
    int GetSelection() const;
    QString GetNameEditText() const;
    // False when the crossfade editor holds nothing to store (see CMemorySelectView).
    bool ParseCrossfadeEdit(int* tenths) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CMemorySelectView* m_view = nullptr;
};
