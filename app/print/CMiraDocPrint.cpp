// The document's side of printing: its print job, the print-area step and the settings
// summary that opens every print-out, with the texts it shares with the plug-in host.
#include "CMiraDoc.h"

#include "CDataMan.h"
#include "CDeviceMan.h"
#include "CDocPrintJob.h"
#include "IAppSettings.h"
#include "CPageWriter.h"
#include "Layout0853.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

using L = Layout0853;

// Label and value widths add up to kHeadingColumns (27 + 10 = 37), so the bordered section
// headings run exactly as wide as the rows below them.
constexpr int kLabelColumns = 27;
constexpr int kValueColumns = 10;
constexpr int kTitleColumns = 30;
constexpr int kHeadingColumns = 37;
// Bits 16-31 of the panel lock word: one bit per front-panel key.
constexpr int kKeyLockShift = 16;
// One label per key in PrintSummary's keys array, read from bits 16 to 24 of the panel lock word.
constexpr int kKeyCount = 9;

// One summary line: a bordered label cell and a bordered value cell side by side, then the writer
// moves to the next line.
void Row(CPageWriter* writer, const QString& label, const QString& value)
{
    writer->PrintCell(label.toStdString(), kLabelColumns, 1, PCB_ALL, PCA_LEFT_INDENT);
    writer->PrintCell(value.toStdString(), kValueColumns, 1, PCB_ALL, PCA_LEFT_INDENT);
    writer->NewLines(1);
}

// Reads two bytes at shift: the higher one is the number before the point, the lower one the
// two-digit part after it. For example, 0x0105 at shift 0 reads "1.05" and 0x02100000 at shift 16
// reads "2.16".
QString VersionText(DWORD word, int shift)
{
    return QString::asprintf("%d.%02d", static_cast<int>((word >> (shift + 8)) & 0xFF),
                             static_cast<int>((word >> shift) & 0xFF));
}

} // namespace

// Made on first use and kept. The margin source is attached only at that moment and asks the
// settings on every call, so margins changed later in Page Settings reach later print-outs.
CDocPrintJob& CMiraDoc::GetPrintJob()
{
    if (!m_printJob) {
        m_printJob = std::make_shared<CDocPrintJob>();
        if (IAppSettings* settings = m_appSettings)
            m_printJob->SetMarginSource([settings](int side) { return settings->GetMargin(side); });
    }
    return *m_printJob;
}

// The preview flag is cleared before it is tested, so a Print chosen in the preview skips the area
// question exactly once and the next print asks again. Otherwise the result is the print job's
// area selection.
BOOL CMiraDoc::PreparePrintArea()
{
    const BOOL fromPreview = m_printFromPreview;
    m_printFromPreview = FALSE;
    if (fromPreview)
        return TRUE;
    return GetPrintJob().SelectArea(TRUE);
}

DWORD CMiraDoc::GetSystemValue(int record) const
{
    const CDeviceMan* unit = GetUnit();
    return unit ? unit->GetDataMan().SystemRecord(record).value : 0;
}

QString CMiraDoc::GetLevelName(int level)
{
    // The levels read as the diagram's write-protect menu and the memory pages of the print-out
    // name them, in every language.
    switch (level & 3) {
    // Only the low two bits count, so callers may pass a word shifted down to its field; 6 (binary
    // 110) reads as Mid.
    case 0: return QStringLiteral("Off");
    case 1: return QStringLiteral("Low");
    case 2: return QStringLiteral("Mid");
    default: return QStringLiteral("High");
    }
}

QString CMiraDoc::GetFileTimeText() const
{
    // Empty for an unsaved document or one whose file no longer exists, and PrintSummary then
    // leaves that line out.
    if (m_pathName.isEmpty())
        return {};
    const QFileInfo file(m_pathName);
    if (!file.exists())
        return {};
    return file.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString CMiraDoc::GetUserLevelText() const
{
    // Enabled as soon as any of the four records from kSysAdminPassword holds a nonzero value.
    for (int i = 0; i < 4; ++i) {
        if (GetSystemValue(L::kSysAdminPassword + i) != 0)
            return tr("Enabled");
    }
    return tr("Disabled");
}

QString CMiraDoc::GetLevelText(int field) const
{
    // Two bits per field in the protection word: field 2 reads bits 4 and 5, so a word of 0x30
    // gives High.
    return GetLevelName(static_cast<int>(GetSystemValue(L::kSysProtection) >> (2 * field)));
}

QString CMiraDoc::GetStoreLevelText(int memory) const
{
    return GetLevelName(static_cast<int>(GetSystemValue(L::kSysStoreLevels) >> (2 * memory)));
}

QString CMiraDoc::GetDspVersionText() const
{
    // Offline, five dashes are printed instead of a number. The DSP version sits in the word's low
    // half and the CPU version in its high half.
    return IsOnline() ? VersionText(GetSystemValue(L::kSysDspVersion), 0) : QStringLiteral("-----");
}

QString CMiraDoc::GetCpuVersionText() const
{
    return IsOnline() ? VersionText(GetSystemValue(L::kSysCpuVersion), 16) : QStringLiteral("-----");
}

QString CMiraDoc::GetPowerOnMemoryText() const
{
    const DWORD memory = GetSystemValue(L::kSysPowerOnMemory);
    // The last-memory setting has its own text; any other value is a zero-based memory number
    // shown from 1, so 0 prints as Memory 1.
    if (memory == L::kPowerOnLastMemory)
        return tr("Last Memory");
    return tr("Memory %1").arg(memory + 1);
}

QString CMiraDoc::GetLockText() const
{
    return ((GetSystemValue(L::kSysPanelLock) >> 8) & 0xFF) != 0 ? tr("Lock") : tr("Unlock");
}

QString CMiraDoc::GetKeyLockText(int key) const
{
    // Key k is bit 16 + k, so the last key, 8, is bit 24.
    return (GetSystemValue(L::kSysPanelLock) >> (kKeyLockShift + key)) & 1 ? tr("On") : tr("Off");
}

BOOL CMiraDoc::PrintSummary(CPageWriter* writer)
{
    // Always returns TRUE. The order is the file lines, versions, power-on memory, user level, the
    // security levels, then the panel protection.
    writer->PrintCell(tr("File name : %1").arg(m_title).toStdString(), kTitleColumns, 1, 0, PCA_LEFT_INDENT);
    writer->NewLines(1);
    const QString fileTime = GetFileTimeText();
    if (!fileTime.isEmpty()) {
        writer->PrintCell(tr("Last modified at : %1").arg(fileTime).toStdString(), kTitleColumns, 1, 0,
                          PCA_LEFT_INDENT);
        writer->NewLines(1);
    }
    writer->NewLines(1);

    Row(writer, tr("PC Software Version"), QStringLiteral(Q5_VERSION_TEXT)); // as Help > About says
    Row(writer, tr("Firmware Viersion(DSP)"), GetDspVersionText());
    Row(writer, tr("Firmware Viersion(CPU)"), GetCpuVersionText());
    writer->NewLines(1);
    Row(writer, tr("Power ON Memory No."), GetPowerOnMemoryText());
    writer->NewLines(1);
    Row(writer, tr("User Level"), GetUserLevelText());
    writer->NewLines(2);

    writer->PrintCell(tr("Security settings").toStdString(), kHeadingColumns, 1, PCB_ALL, PCA_LEFT_INDENT);
    writer->NewLines(1);
    Row(writer, tr("Crossover combination settings"), GetLevelText(1));
    Row(writer, tr("Stereo link settings / Fader group settings"), GetLevelText(2));
    Row(writer, tr("NOM Attenuation settings"), GetLevelText(4));
    Row(writer, tr("Naming"), GetLevelText(3));
    for (int m = 0; m < L::kMemories; ++m)
        Row(writer, tr("Storing Memory %1").arg(m + 1), GetStoreLevelText(m));
    writer->NewLines(1);

    writer->PrintCell(tr("Protect Setting").toStdString(), kHeadingColumns, 1, PCB_ALL, PCA_LEFT_INDENT);
    writer->NewLines(1);
    Row(writer, QStringLiteral("Lock/Unlock"), GetLockText());
    // Entry k is the label for lock bit 16 + k as GetKeyLockText reads it, so the order must
    // follow the bits.
    const QString keys[kKeyCount] = {
        tr("Utility key"),
        tr("Preset key"),
        tr("Parameter control/ON setting key/Input & Output channel select key"),
        tr("Cursol key"),
        tr("Preset select key"),
        tr("Input volume control/Input channel ON key"),
        tr("Output volume control/Output channel ON key"),
        tr("Input channel select key/Output channel select key/Mic bus select key"),
        tr("Effect key"),
    };
    for (int k = 0; k < kKeyCount; ++k)
        Row(writer, keys[k], GetKeyLockText(k));
    return TRUE;
}
