#pragma once
#include "PrintArea.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

// The page of the Print Area sheet: all memories or the ticked ones, and whether parameters
// at their defaults are left out.
class CPrtPage : public QWidget
{
    Q_OBJECT

public:
    explicit CPrtPage(QWidget* parent = nullptr);

    PrintArea GetArea() const;
    // OK is allowed unless "Selected" is chosen with no memory ticked.
    bool IsComplete() const;

    QRadioButton* AllButton() const { return m_all; }
    QRadioButton* SelectedButton() const { return m_selected; }
    QCheckBox* MemoryBox(int memory) const { return m_memories[memory]; }
    QCheckBox* SkipDefaultsBox() const { return m_skipDefaults; }

signals:
    void changed();

private:
    void OnRadio();

    QRadioButton* m_all;
    QRadioButton* m_selected;
    QCheckBox* m_memories[Layout0853::kMemories];
    QCheckBox* m_skipDefaults;
};
