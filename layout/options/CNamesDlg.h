#pragma once
#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;

// "Names": the unit's name and the names of its twelve inputs and eight outputs, each as long
// as its name record holds.
class CNamesDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kInputs = 12;
    static constexpr int kOutputs = 8;

    explicit CNamesDlg(QWidget* parent = nullptr);

    QString unitName;
    std::array<QString, kInputs> inputNames;
    std::array<QString, kOutputs> outputNames;

    QLineEdit* UnitEdit() const { return m_unit; }
    QLineEdit* InputEdit(int i) const { return m_inputs[static_cast<std::size_t>(i)]; }
    QLineEdit* OutputEdit(int j) const { return m_outputs[static_cast<std::size_t>(j)]; }

public slots:
    void accept() override;

private:
    void ShowNames();

    QLineEdit* m_unit;
    std::array<QLineEdit*, kInputs> m_inputs{};
    std::array<QLineEdit*, kOutputs> m_outputs{};
};
