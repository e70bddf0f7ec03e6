#pragma once
#include <QDialog>

class IAppSettings;
class QDoubleSpinBox;

// "Page Settings": the left, top and bottom margins in millimetres, shown with two decimals.
// Typed values have no limit; the arrows change a margin by one millimetre and stop at 0. OK
// stores whole millimetres (truncated); margins that leave no room for a line give pages with
// no lines.
class CPageSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    // The margins are read from and stored in settings.
    explicit CPageSettingsDlg(IAppSettings& settings, QWidget* parent = nullptr);

    QDoubleSpinBox* LeftEdit() const { return m_left; }
    QDoubleSpinBox* TopEdit() const { return m_top; }
    QDoubleSpinBox* BottomEdit() const { return m_bottom; }

public slots:
    void accept() override;

private:
    IAppSettings& m_settings;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_bottom;
};
