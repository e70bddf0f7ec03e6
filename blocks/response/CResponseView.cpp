/*
 * Builds a crossover group's response page: one group box per row, holding a Show toggle, an
 * On/Off toggle on every row except the last, and a colour swatch, plus Import and Adjust buttons
 * on top of the base's shared controls. The Import menu offers one entry per output; choosing one
 * leads to a file dialog whose chosen file goes to ImportFile, which hands it to the manager and
 * reports refusals in a message box. Adjust opens the calibration dialog; it is enabled only while
 * some row holds a measurement. OnInitialUpdate pulls the row states from the manager, and
 * OnMessage keeps names, values and the combined sum in step with later changes.
 */
#include "CResponseView.h"

#include "CCalibrationDlg.h"
#include "CColorSwatchButton.h"
#include "CCombinedTrace.h"
#include "CCurveSet.h"
#include "CFormLetters.h"
#include "CFormTabOrder.h"
#include "CGraphPoint.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CResponseMan.h"
#include "CResponseTrace.h"
#include "CScaleDlg.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "IBlockProfile.h"
#include "ResponseViewSupport.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CResponseView::CResponseView(QWidget* parent) : CResponseViewBase(parent)
{
    m_import = new QPushButton(tr("&Import"), Form());
    m_import->setObjectName("2189");
    m_adjust = new QPushButton(tr("&Adjust..."), Form());
    m_adjust->setObjectName("2190");
    CFormLetters::Give(m_import, this);
    CFormLetters::Give(m_adjust, this);
    AddButton(m_import);
    AddButton(m_adjust);
    auto* rows = new QHBoxLayout;
    for (int row = 0; row < kRows; ++row) {
        // Box object names 1120 and up, Show buttons 2175 and up, On buttons 2180 and up: these
        // same ids order the tab stops below.
        m_boxes[row] = new QGroupBox(row == CResponseMan::kCombinedRow ? tr("Combined") : QString("Ch-%1").arg(row + 1), Form());
        m_boxes[row]->setObjectName(QString::number(1120 + row));
        m_boxes[row]->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
        auto* box = new QHBoxLayout(m_boxes[row]);
        // "Show" and "On" are push-like check boxes: pressed while the row is shown or left out.
        m_shows[row] = new QPushButton(tr("Show"), m_boxes[row]);
        m_shows[row]->setObjectName(QString::number(2175 + row));
        m_shows[row]->setCheckable(true);
        NarrowButtonToTexts(m_shows[row], {m_shows[row]->text()});
        box->addWidget(m_shows[row]);
        if (row < kRows - 1) {
            m_ons[row] = new QPushButton(tr("On"), m_boxes[row]);
            m_ons[row]->setObjectName(QString::number(2180 + row));
            m_ons[row]->setCheckable(true);
            NarrowButtonToTexts(m_ons[row], {tr("On"), tr("Off")});
            box->addWidget(m_ons[row]);
            // The checked state means the row is left out; the handler passes it to the manager
            // and swaps the label between On and Off.
            connect(m_ons[row], &QPushButton::clicked, this, [this, row](bool off) {
                if (CResponseMan* response = Response())
                    response->SetOff(row, off ? TRUE : FALSE);
                m_ons[row]->setText(off ? tr("Off") : tr("On"));
            });
        }
        box->addWidget(AddSwatch(row, m_boxes[row]));
        // The box's width comes from its buttons: a name, however long, is cut to it rather
        // than widening the row.
        m_boxes[row]->setMinimumWidth(m_boxes[row]->minimumSizeHint().width());
        // Resize events of the boxes reach eventFilter, which fits the name titles to each box's
        // new width.
        m_boxes[row]->installEventFilter(this);
        rows->addWidget(m_boxes[row]);
        connect(m_shows[row], &QPushButton::clicked, this, [this, row](bool show) {
            if (CResponseMan* response = Response())
                response->SetShow(row, show ? TRUE : FALSE);
        });
    }
    Rows()->addLayout(rows);
    // The buttons, then each kind of the rows' controls in turn, as the template lists them.
    std::vector<CTabStop> stops = {{1257, GetTypeButton()}, {1256, GetScaleButton()}, {2189, m_import}, {2190, m_adjust}};
    for (int row = 0; row < kRows; ++row)
        stops.push_back({1120 + row, m_boxes[row]});
    for (int row = 0; row < kRows; ++row)
        stops.push_back({2175 + row, m_shows[row]});
    for (int row = 0; row < kRows - 1; ++row)
        stops.push_back({2180 + row, m_ons[row]});
    for (int row = 0; row < kRows; ++row)
        stops.push_back({2610 + row, Swatch(row)});
    CFormTabOrder::Set(Form(), stops);
    connect(m_import, &QPushButton::clicked, this, [this] { OpenImportMenu(); });
    connect(m_adjust, &QPushButton::clicked, this, [this] { OpenCalibration(); });
}

CResponseView::~CResponseView() = default;

CResponseMan* CResponseView::Response() const
{
    return GetManagerAs<CResponseMan>();
}

void CResponseView::OnInitialUpdate()
{
    CResponseMan* response = Response();
    if (!response)
        return;
    // The measurements live only in the traces: the stored files are read when a view shows them.
    // A stored text file that is no Smaart export any more is told as its import tells it.
    for (const MeasuredResponseFile::Result& failure : response->ReloadImports())
        if (failure.status == MeasuredResponseFile::Status::NotSmaart)
            ShowRefusal(ImportErrorText(failure, QString()));
    const int size = response->GetGroupSize();
    for (int row = 0; row < kRows; ++row) {
        // Rows past the group size are hidden, except the combined row, which always exists.
        const bool exists = row == CResponseMan::kCombinedRow || row < size;
        m_boxes[row]->setVisible(exists);
        if (!exists)
            continue;
        m_shows[row]->setChecked(response->GetShow(row) != FALSE);
        if (row < kRows - 1) {
            const bool off = response->GetOff(row) != FALSE;
            m_ons[row]->setChecked(off);
            m_ons[row]->setText(off ? tr("Off") : tr("On"));
        }
        ShowSwatch(row);
    }
    ShowRowNames();
    // Adjust needs a measurement to calibrate against.
    m_adjust->setEnabled(response->AnyMeasured() != FALSE);
    ShowGraphs();
}

void CResponseView::ShowRowNames()
{
    for (int row = 0; row < kRows - 1; ++row)
        ShowRowName(row);
}

void CResponseView::ShowRowName(int row)
{
    CResponseMan* response = Response();
    // A name can only be shown for an output that exists in the group.
    if (!response || row >= response->GetGroupSize())
        return;
    const QString name = CShiftJisText::ToUnicode(response->GetRowName(row));
    // 16 pixels of the box width are kept free of the title; a box 120 pixels wide leaves 104 for
    // the name, which is cut with "..." when longer.
    m_boxes[row]->setTitle(FitTextToWidth(QFontMetrics(m_boxes[row]->font()), m_boxes[row]->width() - 16, name));
}

bool CResponseView::eventFilter(QObject* watched, QEvent* event)
{
    // The page is laid out after it opened: the names are cut to the boxes as they turn out.
    if (event->type() == QEvent::Resize)
        for (int row = 0; row < kRows - 1; ++row)
            if (watched == m_boxes[row])
                ShowRowName(row);
    return CResponseViewBase::eventFilter(watched, event);
}

COLORREF CResponseView::RowColour(int row) const
{
    return Response()->GetRowColour(row);
}

bool CResponseView::SetRowColour(int row, COLORREF colour)
{
    CResponseMan* response = Response();
    // When the manager refuses the colour, nothing is sent and the swatch keeps its colour.
    if (!response->SetRowColour(row, colour))
        return false;
    // The manager's pages hear which row changed (the combined row as 8).
    response->SendToViews(UM_CURVECOLORCHANGED, static_cast<std::uintptr_t>(row == CResponseMan::kCombinedRow ? 8 : row), 0);
    return true;
}

int CResponseView::RowOfCurve(int curve) const
{
    return Response()->RowOfChannel(curve);
}

QMenu* CResponseView::OpenImportMenu()
{
    // While another menu of the page is open, none is built.
    if (GetOpenMenu())
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // One entry per output of the group, each carrying ID_IMPORT_FIRST + row; without a manager
    // only the release entry remains.
    for (int row = 0; Response() && row < Response()->GetGroupSize(); ++row) {
        QAction* action = menu->addAction(CShiftJisText::ToUnicode(Response()->GetRowName(row)));
        action->setData(ID_IMPORT_FIRST + row);
        connect(action, &QAction::triggered, this, [this, row] { OpenImportDialog(row); });
    }
    menu->addSeparator();
    QAction* release = menu->addAction(tr("&Release ImportFile"));
    release->setData(ID_RELEASE_IMPORT);
    release->setEnabled(Response() && Response()->AnyMeasured());
    connect(release, &QAction::triggered, this, [this] {
        if (CResponseMan* response = Response()) {
            response->ReleaseImports();
            // With every import released, nothing is left to calibrate.
            m_adjust->setEnabled(false);
        }
    });
    return PopUpBelow(m_import, menu);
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
    // The stored choice is clamped to the filters actually offered. For example, with a stored 4,
    // TD1 off and CSV on, the list is txt, tds, csv, so 4 becomes 3 and CSV is selected.
    const int last = std::clamp(profile->GetInt("Settings", "Last Selected Import-Type", 1), 1,
                                static_cast<int>(filters.size()));
    // The desktop's open dialog under its own title.
    auto* dialog = new QFileDialog(this, QString(), QString::fromStdString(GetImportFolder()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::ReadOnly, true);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.at(last - 1));
    static const char* const kSuffixes[] = {"txt", "tds", "td1", "csv"};
    // With TD1 off, a third filter can only be CSV, so index 3 is used; otherwise the suffix
    // follows the filter's position. With TD1 on, 3 gives td1, and with both settings off, any
    // stored value is clamped to 2 and gives tds.
    dialog->setDefaultSuffix(QString::fromLatin1(kSuffixes[last == 3 && !td1 ? 3 : last - 1]));
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog, filters, row](const QString& path) {
        // The chosen filter's position is stored one-based. A filter not in the list gives indexOf
        // -1, so 0 is stored, which the clamp above raises to 1 next time.
        GetBlockProfile()->WriteInt("Settings", "Last Selected Import-Type",
                                    static_cast<int>(filters.indexOf(dialog->selectedNameFilter())) + 1);
        ImportFile(row, path);
    });
    dialog->open();
    return dialog;
}

bool CResponseView::ImportFile(int row, const QString& path)
{
    CResponseMan* response = Response();
    // Rows outside the group, and calls made without a manager, are refused without any message.
    if (!response || row < 0 || row >= response->GetGroupSize())
        return false;
    const MeasuredResponseFile::Result result = response->ImportRow(row, path.toStdString());
    if (!result.Ok()) {
        ShowRefusal(ImportErrorText(result, path));
        return false;
    }
    // Only a successful import moves the folder that the next file dialog opens in.
    SetImportFolder(QFileInfo(path).absolutePath().toStdString());
    m_adjust->setEnabled(response->AnyMeasured() != FALSE);
    RepaintGraphs();
    return true;
}

void CResponseView::ShowRefusal(const QString& text)
{
    // The program's own message box, under its name.
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QString CResponseView::ImportErrorText(const MeasuredResponseFile::Result& result, const QString& path)
{
    using MeasuredResponseFile::Status;
    // A text file without the Smaart column line gets the message of its own.
    if (result.status == Status::NotSmaart)
        return tr("It is not the effective SMAART File.");
    const QString name = QFileInfo(path).fileName();
    QString why;
    switch (result.status) {
    case Status::Ok:
    case Status::NotSmaart: return {};
    case Status::UnknownFormat: why = tr("The file is of no known measurement format."); break;
    case Status::CannotOpen: why = tr("The file cannot be opened or read."); break;
    case Status::TooLarge: why = tr("The file is larger than any measurement export."); break;
    case Status::NotTds: why = tr("It is not a TDS file."); break;
    case Status::BadSampleCount: why = tr("The number of samples is missing or not usable."); break;
    case Status::BadDivisor: why = tr("A reference value is missing or 0."); break;
    case Status::BadHeaderValue: why = tr("A value of the header is beyond any number."); break;
    case Status::BadFrequencyCount: why = tr("The number of frequencies is missing or not usable."); break;
    case Status::Truncated: why = tr("The file ends before the frequencies and levels its header announces."); break;
    case Status::BadValue: why = tr("A level, phase or value is not a number a measurement can have."); break;
    case Status::NoPoint: why = tr("The file holds no point between 20 Hz and 20.6 kHz."); break;
    }
    if (result.line > 0)
        why += QLatin1Char(' ') + tr("(line %1)").arg(result.line);
    return tr("%1 was not imported: %2 The measurement shown stays as it was.").arg(name, why);
}

CCalibrationDlg* CResponseView::OpenCalibration()
{
    // Each click builds a fresh window-modal dialog, which deletes itself on close; a null manager
    // is handled inside the dialog.
    auto* dialog = new CCalibrationDlg(Response(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void CResponseView::RecalcCombined()
{
    CResponseMan* response = Response();
    if (CCombinedTrace* combined = response ? response->GetCombinedTrace() : nullptr) {
        combined->RecalcResponse();
        combined->InvalidateGraphs();
    }
}

void CResponseView::RefreshWays()
{
    CResponseMan* response = Response();
    // Every point of every curve set rereads its data. The graphs are then invalidated once,
    // through the first set, and the sum is recomputed so it follows the ways.
    for (int i = 0; i < response->GetCurveSets().GetSize(); ++i)
        if (CCurveSet* curve = response->GetCurveSets().GetAt(i))
            for (int p = 0; p < curve->GetPointCount(); ++p)
                curve->GetPoint(p)->Refresh(-1);
    if (CCurveSet* first = response->GetCurveSets().GetAt(0))
        first->InvalidateGraphs();
    RecalcCombined();
}

std::intptr_t CResponseView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Without a response manager, every message goes to the base.
    if (!Response())
        return CResponseViewBase::OnMessage(message, wParam, lParam);
    switch (message) {
    case UM_NAMECHANGED:
        // Only wParam values below 20, read as signed, redraw the row names; larger ones are
        // ignored here.
        if (static_cast<std::intptr_t>(wParam) < 20)
            ShowRowNames();
        return 0;
    case UM_VALUESCHANGED:
    case UM_LINKCHANGED:
        // Values written back (undo, paste, data from the unit).
        RefreshWays();
        return 0;
    case UM_RESPONSECHANGED:
        RecalcCombined();
        return 0;
    // Colour changes, among others, are handled by the base.
    default: return CResponseViewBase::OnMessage(message, wParam, lParam);
    }
}
