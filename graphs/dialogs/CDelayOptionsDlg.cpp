#include "CDelayOptionsDlg.h"

#include "CGraphValueDlg.h"
#include "NumberParsing.h"
#include "OnFirstShow.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

CDelayOptionsDlg::CDelayOptionsDlg(QWidget* parent)
    : QDialog(parent), m_units(new QButtonGroup(this)), m_scales(new QButtonGroup(this)), m_temperature(new QLineEdit(this))
{
    setWindowTitle(tr("Delay Options"));
    auto* distance = new QGroupBox(tr("Distance"), this);
    auto* distanceLayout = new QVBoxLayout(distance);
    const QString unitTexts[] = {tr("&meters"), tr("&inches"), tr("f&eet")};
    for (int unit = 0; unit < 3; ++unit) {
        auto* button = new QRadioButton(unitTexts[unit], distance);
        m_units->addButton(button, unit);
        distanceLayout->addWidget(button);
    }
    auto* temperatureBox = new QGroupBox(tr("Temperature"), this);
    auto* temperatureLayout = new QVBoxLayout(temperatureBox);
    temperatureLayout->addWidget(m_temperature);
    const QString scaleTexts[] = {tr("&Centigrade"), tr("&Fahrenheit")};
    for (int scale = 0; scale < 2; ++scale) {
        auto* button = new QRadioButton(scaleTexts[scale], temperatureBox);
        m_scales->addButton(button, scale);
        temperatureLayout->addWidget(button);
    }
    // The distance buttons come first, then the temperature and its scale: the dialog opens
    // with the distance chosen, not in the edit.
    QWidget::setTabOrder(m_units->button(2), m_temperature);
    connect(m_scales, &QButtonGroup::idClicked, this, &CDelayOptionsDlg::OnScale);
    connect(m_units, &QButtonGroup::idClicked, this, [this](int unit) { distanceUnit = unit; });
    m_temperature->installEventFilter(this);

    auto* groups = new QHBoxLayout;
    groups->addWidget(distance);
    groups->addWidget(temperatureBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDelayOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDelayOptionsDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    OnFirstShow(this, [this] { ShowChoices(); });
}

QRadioButton* CDelayOptionsDlg::UnitButton(int unit) const
{
    return qobject_cast<QRadioButton*>(m_units->button(unit));
}

QRadioButton* CDelayOptionsDlg::ScaleButton(int scale) const
{
    return qobject_cast<QRadioButton*>(m_scales->button(scale));
}

void CDelayOptionsDlg::ShowTemperature()
{
    m_temperature->setText(QString::asprintf("%.3f", temperature));
}

void CDelayOptionsDlg::ShowChoices()
{
    if (QAbstractButton* unit = m_units->button(distanceUnit))
        unit->setChecked(true);
    if (QAbstractButton* scale = m_scales->button(temperatureScale))
        scale->setChecked(true);
    ShowTemperature();
}

bool CDelayOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_temperature && event->type() == QEvent::FocusOut)
        TakeTypedTemperature();
    return QDialog::eventFilter(watched, event);
}

void CDelayOptionsDlg::TakeTypedTemperature()
{
    // What the edit shows, number or not, is what the scale buttons convert: the shown text
    // (rounded to three decimals) replaces the value each time the edit is left.
    double value = 0.0;
    ParseNumber(m_temperature->text().toUtf8().constData(), &value);
    temperature = value;
}

void CDelayOptionsDlg::OnScale(int scale)
{
    // A click moves the focus first, which reads the edit; a scale chosen while the edit
    // keeps the focus reads it here.
    if (m_temperature->hasFocus())
        TakeTypedTemperature();
    if (scale == temperatureScale)
        return;
    temperature = scale == 1 ? temperature * 1.8 + 32.0 : (temperature - 32.0) * 0.5555555555555556;
    temperatureScale = scale;
    ShowTemperature();
}

void CDelayOptionsDlg::Refuse(const QString& text)
{
    // The framework's message, under the program's name; the dialog stays open for a correction.
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    m_temperature->setFocus();
    m_temperature->selectAll();
}

void CDelayOptionsDlg::accept()
{
    double value = 0.0;
    if (!CGraphValueDlg::ParseValue(m_temperature->text(), &value)) {
        Refuse(tr("Please enter a number."));
        return;
    }
    temperature = value;
    distanceUnit = m_units->checkedId();
    temperatureScale = m_scales->checkedId();
    QDialog::accept();
}
