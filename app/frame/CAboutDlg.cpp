#include "CAboutDlg.h"
#include "CFormTabOrder.h"
#include "UiHelpers.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The dialog's own units: a quarter of the font's average letter width across, an eighth of its
// line down, so that the box keeps its proportions whatever the desktop's font.
QRect DialogUnits(const QFontMetrics& metrics, int x, int y, int width, int height)
{
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int baseX = (letters / 26 + 1) / 2;
    const int baseY = metrics.height();
    const auto across = [baseX](int units) { return units * baseX / 4; };
    const auto down = [baseY](int units) { return units * baseY / 8; };
    return QRect(across(x), down(y), across(width), down(height));
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_version(new QLabel(this))
{
    setWindowTitle(tr("Version"));
    const QFontMetrics metrics(font());
    auto* icon = new QLabel(this);
    icon->setPixmap(MakeApplicationIcon().pixmap(32, 32));
    icon->setGeometry(QRect(DialogUnits(metrics, 11, 10, 0, 0).topLeft(), QSize(32, 32)));
    m_version->setObjectName(QStringLiteral("VersionText"));
    m_version->setText(tr("Q-530 PC Software Version  %1").arg(QStringLiteral(Q5_VERSION_TEXT)));
    // The text runs from its place to the button, a line of the font tall; a face too wide for
    // that room moves the button and widens the box by what it lacks.
    const QRect text = DialogUnits(metrics, 40, 10, 195 - 40, 8);
    const int lacking = std::max(0, m_version->sizeHint().width() - text.width());
    m_version->setGeometry(QRect(text.topLeft(), QSize(text.width() + lacking, m_version->sizeHint().height())));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(DialogUnits(metrics, 195, 7, 32, 14).translated(lacking, 0));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    CFormTabOrder::Set(this, {{1, ok}});
    setFixedSize(DialogUnits(metrics, 0, 0, 234, 55).size() + QSize(lacking, 0));
}

CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::VersionText() const
{
    return m_version->text();
}
