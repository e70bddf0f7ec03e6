#include "CPageSettingsDlg.h"

#include "CPageWriter.h"
#include "IAppSettings.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

constexpr int kSideLeft = 0;
constexpr int kSideTop = 1;
constexpr int kSideRight = 2;
constexpr int kSideBottom = 3;

QDoubleSpinBox* MarginEdit(QWidget* parent, int value)
{
    auto* edit = new QDoubleSpinBox(parent);
    edit->setDecimals(2);
    edit->setRange(0.0, 9999.0);
    edit->setSingleStep(1.0);
    edit->setGroupSeparatorShown(false);
    edit->setValue(value);
    return edit;
}

} // namespace

CPageSettingsDlg::CPageSettingsDlg(IAppSettings& settings, QSizeF paper, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_paper(paper)
{
    setObjectName(QStringLiteral("PageSettingsDlg"));
    setWindowTitle(tr("Page Settings"));
    auto* group = new QGroupBox(tr("Margin(mm)"), this);
    auto* form = new QFormLayout(group);
    m_left = MarginEdit(group, settings.GetMargin(kSideLeft));
    m_top = MarginEdit(group, settings.GetMargin(kSideTop));
    m_bottom = MarginEdit(group, settings.GetMargin(kSideBottom));
    form->addRow(tr("&Left:"), m_left);
    form->addRow(tr("&Top:"), m_top);
    form->addRow(tr("&Bottom:"), m_bottom);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPageSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

QString CPageSettingsDlg::CheckMargins(int left, int top, int bottom) const
{
    const int right = m_settings.GetMargin(kSideRight);
    if (left < 0 || top < 0 || bottom < 0)
        return tr("A margin cannot be negative.");
    if (left + right >= m_paper.width() || top + bottom >= m_paper.height())
        return tr("The margins are larger than the paper.");
    // The body holds whole lines only: it must hold at least one.
    const double bodyTenths = (m_paper.height() - top - bottom) * 10.0;
    if (bodyTenths < CPageWriter::kLineHeight)
        return tr("The margins leave no room for a line of print.");
    return {};
}

void CPageSettingsDlg::accept()
{
    // Whole millimetres, truncated toward zero.
    const int left = static_cast<int>(m_left->value());
    const int top = static_cast<int>(m_top->value());
    const int bottom = static_cast<int>(m_bottom->value());
    const QString problem = CheckMargins(left, top, bottom);
    if (!problem.isEmpty()) {
        if (m_errorSink)
            m_errorSink(problem);
        else
            QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), problem);
        return;
    }
    m_settings.SetMargin(kSideLeft, left);
    m_settings.SetMargin(kSideTop, top);
    m_settings.SetMargin(kSideBottom, bottom);
    QDialog::accept();
}
