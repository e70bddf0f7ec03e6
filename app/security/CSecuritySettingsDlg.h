#pragma once
#include "CAdminPassword.h"
#include "Layout0853.h"

#include <QDialog>

#include <array>

class CLevelCombo;
class QCheckBox;
class QPushButton;

// "Security Settings": whether an administrator password is kept (and its change), and the
// restriction levels of the crossover combination, stereo links and fader groups, naming, NOM
// attenuation and storing into the memories. An operator may only loosen or tighten what is
// below "Mid" and cannot touch the password.
class CSecuritySettingsDlg : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        int protectionWord = 0;
        std::array<int, 16> storeLevels{};
        AdminPasswordBlock password;
    };
    // The lists of the protection word, with the bit each one's level starts at.
    enum ListId
    {
        XoverList,
        StereoLinkList,
        NomList,
        NamingList,
        kListCount
    };
    static constexpr int kListShift[kListCount] = {Layout0853::kProtectXoverShift, Layout0853::kProtectStereoLinkShift,
                                                   Layout0853::kProtectNomShift, Layout0853::kProtectNamingShift};

    // iterations: of the password hash when a new password is set.
    CSecuritySettingsDlg(const Values& values, bool operatorUser, int iterations, QWidget* parent = nullptr);

    // What OK takes: the protection word of the four lists' levels, with the unit configuration's
    // bits 0-1 kept for an operator and 0 for the administrator; every other bit 0.
    Values GetValues() const;

    QCheckBox* EnableBox() const { return m_enable; }
    QPushButton* PasswordButton() const { return m_passwordButton; }
    CLevelCombo* List(ListId id) const { return m_lists[id]; }
    CLevelCombo* StoreList() const { return m_storeList; }
    QPushButton* MemoryButton() const { return m_memoryButton; }

private:
    void OnEnableClicked(bool checked);
    // The password dialog; true when it gave a new block.
    bool ChangePassword();
    void OnStoreListActivated(int index);
    // "Restriction of store": its OK takes the sixteen levels; Cancel leaves list and button.
    void EditMemoryLevels();
    // All memories alike: the list shows their level and the button hides; else "Memory".
    void ShowStoreLevels();

    Values m_values;
    bool m_operator;
    int m_iterations;
    QCheckBox* m_enable;
    QPushButton* m_passwordButton;
    CLevelCombo* m_lists[kListCount];
    CLevelCombo* m_storeList;
    QPushButton* m_memoryButton;
};
