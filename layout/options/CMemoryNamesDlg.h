#pragma once
#include "Layout0853.h"

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;

// "Name Memories": the names of the sixteen memories, at most 20 characters each.
class CMemoryNamesDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMemories = Layout0853::kMemories;

    explicit CMemoryNamesDlg(QWidget* parent = nullptr);

    std::array<QString, kMemories> names;

    QLineEdit* Edit(int memory) const { return m_edits[static_cast<std::size_t>(memory)]; }

public slots:
    void accept() override;

private:
    void ShowNames();

    std::array<QLineEdit*, kMemories> m_edits{};
};
