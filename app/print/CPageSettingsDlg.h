#pragma once
#include <QDialog>
#include <QSizeF>

#include <functional>

class IAppSettings;
class QDoubleSpinBox;

// "Page Settings": the left, top and bottom margins in millimetres. Margins that leave no
// room on the paper are refused with a message; OK stores whole millimetres.
class CPageSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    // paper: the size of the sheet the margins must fit on, in millimetres. The margins are read
    // from and stored in settings.
    CPageSettingsDlg(IAppSettings& settings, QSizeF paper, QWidget* parent = nullptr);

    // Where a refusal is told; a message box over the dialog unless replaced.
    void SetErrorSink(std::function<void(const QString&)> sink) { m_errorSink = std::move(sink); }

    QDoubleSpinBox* LeftEdit() const { return m_left; }
    QDoubleSpinBox* TopEdit() const { return m_top; }
    QDoubleSpinBox* BottomEdit() const { return m_bottom; }

    // An empty text when the margins fit the paper, else why they do not.
    QString CheckMargins(int left, int top, int bottom) const;

public slots:
    void accept() override;

private:
    IAppSettings& m_settings;
    std::function<void(const QString&)> m_errorSink;
    QSizeF m_paper;
    QDoubleSpinBox* m_left;
    QDoubleSpinBox* m_top;
    QDoubleSpinBox* m_bottom;
};
