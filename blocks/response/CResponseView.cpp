#include "CResponseView.h"

#include "BlockViews.h"
#include "CCalibrationDlg.h"
#include "CColorSwatchButton.h"
#include "CCombinedTrace.h"
#include "CCurveSet.h"
#include "CGraphPoint.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CResponseMan.h"
#include "CResponseTrace.h"
#include "CScaleDlg.h"
#include "IBlockProfile.h"
#include "ResponseViewSupport.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CResponseView::CResponseView(QWidget* parent) : CBlockView(parent)
{
    m_response = dynamic_cast<CResponseMan*>(GetManager());
    auto* form = new QWidget(this);
    ApplyEditorColours(form);
    auto* layout = new QVBoxLayout(form);
    auto* buttons = new QHBoxLayout;
    m_type = new QPushButton(form);
    m_type->setObjectName("1257");
    m_scale = new QPushButton(tr("&Scale..."), form);
    m_scale->setObjectName("1256");
    m_import = new QPushButton(tr("&Import"), form);
    m_import->setObjectName("2189");
    m_adjust = new QPushButton(tr("&Adjust..."), form);
    m_adjust->setObjectName("2190");
    for (QPushButton* button : {m_type, m_scale, m_import, m_adjust})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    for (int i = 0; i < 2; ++i) {
        m_graphs[i] = new CResponseGraphWnd(m_response, i, form);
        m_graphs[i]->setObjectName(QString::number(1235 + i));
        layout->addWidget(m_graphs[i], 1);
    }
    auto* rows = new QHBoxLayout;
    for (int row = 0; row < kRows; ++row) {
        m_boxes[row] = new QGroupBox(row == CResponseMan::kCombinedRow ? tr("Combined") : QString("Ch-%1").arg(row + 1), form);
        m_boxes[row]->setObjectName(QString::number(1120 + row));
        m_boxes[row]->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
        auto* box = new QHBoxLayout(m_boxes[row]);
        m_shows[row] = new QCheckBox(tr("Show"), m_boxes[row]);
        m_shows[row]->setObjectName(QString::number(2175 + row));
        m_shows[row]->setStyleSheet(QStringLiteral("color: white;"));
        box->addWidget(m_shows[row]);
        if (row < kRows - 1) {
            m_ons[row] = new QCheckBox(tr("On"), m_boxes[row]);
            m_ons[row]->setObjectName(QString::number(2180 + row));
            m_ons[row]->setStyleSheet(QStringLiteral("color: white;"));
            box->addWidget(m_ons[row]);
            connect(m_ons[row], &QCheckBox::clicked, this, [this, row](bool off) {
                if (m_response)
                    m_response->SetOff(row, off ? TRUE : FALSE);
                m_ons[row]->setText(off ? tr("Off") : tr("On"));
            });
        }
        m_swatches[row] = new CColorSwatchButton(m_boxes[row]);
        m_swatches[row]->setObjectName(QString::number(2610 + row));
        m_swatches[row]->setMinimumSize(40, 20);
        box->addWidget(m_swatches[row]);
        rows->addWidget(m_boxes[row]);
        connect(m_shows[row], &QCheckBox::clicked, this, [this, row](bool show) {
            if (m_response)
                m_response->SetShow(row, show ? TRUE : FALSE);
        });
        connect(m_swatches[row], &QPushButton::clicked, this, [this, row] { PickColour(row); });
    }
    layout->addLayout(rows);
    setWidget(form);

    connect(m_type, &QPushButton::clicked, this, [this] { OpenTypeMenu(); });
    connect(m_import, &QPushButton::clicked, this, [this] { OpenImportMenu(); });
    connect(m_adjust, &QPushButton::clicked, this, [this] { OpenCalibration(); });
    connect(m_scale, &QPushButton::clicked, this, [this] {
        if (!m_response)
            return;
        QDialog* dialog = m_response->IsDualDisplay() ? static_cast<QDialog*>(new CResponseScaleDlg(m_response, this))
                                                      : new CScaleDlg(m_response, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

CResponseView::~CResponseView() = default;

void CResponseView::OnManagerDestroyed()
{
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Forget();
    m_response = nullptr;
    CBlockView::OnManagerDestroyed();
}

void CResponseView::OnInitialUpdate()
{
    if (!m_response)
        return;
    // The measurements live only in the traces: the stored files are read when a view shows them.
    m_response->ReloadImports();
    const int size = m_response->GetGroupSize();
    for (int row = 0; row < kRows; ++row) {
        const bool exists = row == CResponseMan::kCombinedRow || row < size;
        m_boxes[row]->setVisible(exists);
        if (!exists)
            continue;
        m_shows[row]->setChecked(m_response->GetShow(row) != FALSE);
        if (row < kRows - 1) {
            const bool off = m_response->GetOff(row) != FALSE;
            m_ons[row]->setChecked(off);
            m_ons[row]->setText(off ? tr("Off") : tr("On"));
        }
        ShowSwatch(row);
    }
    ShowRowNames();
    m_adjust->setEnabled(m_response->AnyMeasured() != FALSE);
    ShowTypeText();
    LayoutGraphs();
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Refresh();
}

void CResponseView::ShowRowNames()
{
    for (int row = 0; m_response && row < m_response->GetGroupSize() && row < kRows - 1; ++row) {
        const QString name = QString::fromStdString(m_response->GetRowName(row));
        m_boxes[row]->setTitle(FitText(m_boxes[row], name, m_boxes[row]->width() - 16));
    }
}

void CResponseView::ShowSwatch(int row)
{
    if (m_response)
        m_swatches[row]->SetColor(ColourOf(m_response->GetRowColour(row)));
}

void CResponseView::LayoutGraphs()
{
    const bool dual = m_response && m_response->IsDualDisplay();
    m_graphs[1]->setVisible(dual);
}

QString CResponseView::GetTypeText() const
{
    return m_type->text();
}

void CResponseView::ShowTypeText()
{
    m_type->setText(m_response ? DisplayKindText(m_response) : QString());
}

QMenu* CResponseView::OpenTypeMenu()
{
    QMenu* menu = BuildDisplayKindMenu(m_response, this, [this](int id) { OnDisplayCommand(id); });
    menu->popup(m_type->mapToGlobal(m_type->rect().bottomLeft()));
    return menu;
}

void CResponseView::OnDisplayCommand(int id)
{
    if (!m_response)
        return;
    ApplyDisplayCommand(m_response, id);
    LayoutGraphs();
    ShowTypeText();
}

QMenu* CResponseView::OpenImportMenu()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int row = 0; m_response && row < m_response->GetGroupSize(); ++row) {
        QAction* action = menu->addAction(QString::fromStdString(m_response->GetRowName(row)));
        action->setData(ID_IMPORT_FIRST + row);
        connect(action, &QAction::triggered, this, [this, row] { OpenImportDialog(row); });
    }
    menu->addSeparator();
    QAction* release = menu->addAction(tr("&Release ImportFile"));
    release->setData(ID_RELEASE_IMPORT);
    release->setEnabled(m_response && m_response->AnyMeasured());
    connect(release, &QAction::triggered, this, [this] {
        if (!m_response)
            return;
        m_response->ReleaseImports();
        m_adjust->setEnabled(false);
    });
    menu->popup(m_import->mapToGlobal(m_import->rect().bottomLeft()));
    return menu;
}

QFileDialog* CResponseView::OpenImportDialog(int row)
{
    IBlockProfile* profile = GetBlockProfile();
    // Smaart and TDS files are always offered; TD1 and CSV files only when the settings turn
    // them on.
    const bool td1 = profile->GetInt("Settings", "TD1 Files", 0) != 0;
    const bool csv = profile->GetInt("Settings", "CSV", 0) == 1;
    QStringList filters = {tr("Smaart Files (*.txt)"), tr("TDS Files (*.tds)")};
    if (td1)
        filters << tr("TD1 Files (*.td1)");
    if (csv)
        filters << tr("CSV Files (*.csv)");
    const int last = std::clamp(profile->GetInt("Settings", "Last Selected Import-Type", 1), 1,
                                static_cast<int>(filters.size()));
    auto* dialog = new QFileDialog(this, tr("Import"), QString::fromStdString(GetImportFolder()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::ReadOnly, true);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.at(last - 1));
    static const char* const kSuffixes[] = {"txt", "tds", "td1", "csv"};
    dialog->setDefaultSuffix(QString::fromLatin1(kSuffixes[last == 3 && !td1 ? 3 : last - 1]));
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog, filters, row](const QString& path) {
        GetBlockProfile()->WriteInt("Settings", "Last Selected Import-Type",
                                    static_cast<int>(filters.indexOf(dialog->selectedNameFilter())) + 1);
        ImportFile(row, path);
    });
    dialog->open();
    return dialog;
}

bool CResponseView::ImportFile(int row, const QString& path)
{
    if (!m_response || row < 0 || row >= m_response->GetGroupSize())
        return false;
    const MeasuredResponseFile::Result result = m_response->ImportRow(row, path.toStdString());
    if (!result.Ok()) {
        auto* box = new QMessageBox(QMessageBox::Warning, tr("Import"), ImportErrorText(result, path),
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return false;
    }
    SetImportFolder(QFileInfo(path).absolutePath().toStdString());
    m_adjust->setEnabled(m_response->AnyMeasured() != FALSE);
    for (CResponseGraphWnd* graph : m_graphs)
        graph->update();
    return true;
}

QString CResponseView::ImportErrorText(const MeasuredResponseFile::Result& result, const QString& path)
{
    using MeasuredResponseFile::Status;
    const QString name = QFileInfo(path).fileName();
    QString why;
    switch (result.status) {
    case Status::Ok: return {};
    case Status::UnknownFormat: why = tr("The file is of no known measurement format."); break;
    case Status::CannotOpen: why = tr("The file cannot be opened or read."); break;
    case Status::TooLarge: why = tr("The file is larger than any measurement export."); break;
    case Status::NotTds: why = tr("It is not a TDS file."); break;
    case Status::NotSmaart: why = tr("It is not the effective SMAART File."); break;
    case Status::BadSampleCount: why = tr("The number of samples is missing or not usable."); break;
    case Status::BadDivisor: why = tr("A reference value is missing or 0."); break;
    case Status::BadHeaderValue: why = tr("A value of the header is not a number."); break;
    case Status::BadFrequencyCount: why = tr("The number of frequencies is missing or not usable."); break;
    case Status::Truncated: why = tr("The file ends before the frequencies and levels its header announces."); break;
    case Status::BadValue: why = tr("A level, phase or value is not a number a measurement can have."); break;
    case Status::NoPoint: why = tr("The file holds no usable point between 20 Hz and 20.6 kHz."); break;
    }
    if (result.line > 0)
        why += QLatin1Char(' ') + tr("(line %1)").arg(result.line);
    return tr("%1 was not imported: %2 The measurement shown stays as it was.").arg(name, why);
}

CCalibrationDlg* CResponseView::OpenCalibration()
{
    auto* dialog = new CCalibrationDlg(m_response, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void CResponseView::PickColour(int row)
{
    if (!m_response)
        return;
    PickRowColour(this, m_response->GetRowColour(row), [this, row](COLORREF colour) {
        if (m_response && m_response->SetRowColour(row, colour))
            ShowSwatch(row);
    });
}

std::intptr_t CResponseView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!m_response)
        return CBlockView::OnMessage(message, wParam, lParam);
    switch (message) {
    case UM_NAMECHANGED:
        if (static_cast<std::intptr_t>(wParam) < 20)
            ShowRowNames();
        return 0;
    case UM_LINKCHANGED:
        for (int i = 0; i < m_response->GetCurveSets().GetSize(); ++i)
            if (CCurveSet* curve = m_response->GetCurveSets().GetAt(i))
                for (int p = 0; p < curve->GetPointCount(); ++p)
                    curve->GetPoint(p)->Refresh(-1);
        if (CCurveSet* first = m_response->GetCurveSets().GetAt(0))
            first->InvalidateGraphs();
        return 0;
    case UM_RESPONSECHANGED:
        if (CCombinedTrace* combined = m_response->GetCombinedTrace()) {
            combined->RecalcResponse();
            combined->InvalidateGraphs();
        }
        return 0;
    case UM_CURVECOLORCHANGED:
        if (const int row = m_response->RowOfChannel(static_cast<int>(wParam)); row >= 0)
            ShowSwatch(row);
        for (CResponseGraphWnd* graph : m_graphs)
            graph->update();
        return 0;
    default: return CBlockView::OnMessage(message, wParam, lParam);
    }
}
