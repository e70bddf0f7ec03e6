#pragma once
#include "Layout0853.h"

#include <QDialog>

#include <array>

class CLevelCombo;

// "Restriction of store": the restriction level of storing into each of the sixteen memories.
class CStoreRestrictionDlg : public QDialog
{
    Q_OBJECT

public:
    using Levels = std::array<int, Layout0853::kMemories>;

    // operatorUser: the lists keep only what an operator may choose.
    CStoreRestrictionDlg(const Levels& levels, bool operatorUser, QWidget* parent = nullptr);

    Levels GetLevels() const;
    CLevelCombo* List(int memory) const { return m_lists[static_cast<std::size_t>(memory)]; }

private:
    std::array<CLevelCombo*, 16> m_lists{};
};
