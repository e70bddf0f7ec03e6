#pragma once
// "Delay Options": the distance unit of the delay display and the air temperature that turns
// delay times into distances, in Centigrade or Fahrenheit.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

class CDelayOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CDelayOptionsDlg(QWidget* parent = nullptr);

    int distanceUnit = -1;    // 0 meters, 1 inches, 2 feet
    int temperatureScale = -1; // 0 Centigrade, 1 Fahrenheit
    double temperature = 0.0;  // in the scale shown

    QLineEdit* TemperatureEdit() const { return m_temperature; }
    QRadioButton* UnitButton(int unit) const;
    QRadioButton* ScaleButton(int scale) const;

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChoices();
    void OnScale(int scale);
    void ShowTemperature();
    void TakeTypedTemperature();
    void Refuse(const QString& text);

    QButtonGroup* m_units;
    QButtonGroup* m_scales;
    QLineEdit* m_temperature;
};
