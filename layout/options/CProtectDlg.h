#pragma once
#include "WinTypes.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QRadioButton;

// "Protect": the lock of the unit's front-panel keys and the key groups it covers.
class CProtectDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kKeyGroups = 9;
    static constexpr DWORD kAllKeys = 0x01FF;

    explicit CProtectDlg(QWidget* parent = nullptr);

    // Bits 8-15 the lock, bits 16-24 the key groups; bits 0-7 are kept as they are.
    DWORD word = 0;

    QRadioButton* UnlockButton() const { return m_unlock; }
    QRadioButton* LockButton() const { return m_lock; }
    QCheckBox* KeyBox(int i) const { return m_keys[static_cast<std::size_t>(i)]; }
    QCheckBox* AllKeysBox() const { return m_allKeys; }

public slots:
    void accept() override;

private:
    void ShowWord();
    void ReadControls();

    QRadioButton* m_unlock;
    QRadioButton* m_lock;
    QCheckBox* m_allKeys;
    std::array<QCheckBox*, kKeyGroups> m_keys{};
};
