// The document's side of the configuration sheet: creating the unit, changing its module
// slots, analog/digital types and crossover combination.
#include "CMiraDocContents.h"

#include "CConfigSheet.h"
#include "CDev0853.h"
#include "CShiftJisText.h"
#include "IConfigSheetHost.h"
#include "UiHelpers.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The unit's crossover state as the sheet takes it: for each output the size of the group it
// belongs to (0 when it is not combined), and the four slope flag arrays.
struct UnitXover
{
    int combination[8] = {};
    int hpf12[8] = {}, lpf12[8] = {}, hpf24[8] = {}, lpf24[8] = {};
};

// Walks the outputs group by group. Example: output 0 combined with group size 3 writes 3 into
// entries 0 to 2 and moves on to output 3; an uncombined output 3 writes 0 and moves on by one.
UnitXover ReadXover(const CDev0853& unit)
{
    UnitXover x;
    for (int a = 0; a < 8;) {
        // The clamp keeps a group inside the eight outputs: a group of 4 reported at output 6
        // becomes 2, filling entries 6 and 7; a combined output reporting 0 counts as a group of
        // 1.
        const int n = unit.IsXoverCombined(a) ? std::clamp(unit.GetXoverGroupSize(a), 1, 8 - a) : 0;
        for (int k = a; k < a + std::max(n, 1); ++k)
            x.combination[k] = n;
        a += std::max(n, 1);
    }
    // The slope flags come straight from the unit, all eight of each array, whatever the
    // combination.
    unit.GetXoverFlagArrays(x.hpf12, x.lpf12, x.hpf24, x.lpf24);
    return x;
}

// The caller's array needs nine entries: the eight slots' module codes, then slot 9's in entry 8.
void ReadModuleCodes(const CDev0853& unit, int codes[9])
{
    for (int s = 0; s < 8; ++s)
        codes[s] = unit.GetSlotModule(s);
    codes[8] = unit.GetSlot9Module();
}

// The sheet's template paths go to the unit in the local file-name encoding; a template that
// cannot be read lands in error, and the caller reports it after its own steps.
void ApplySheetXover(CDev0853& unit, const CConfigSheet& sheet, CFileFailure* error)
{
    std::string templates[8];
    for (int j = 0; j < 8; ++j)
        templates[j] = QFile::encodeName(sheet.m_xoverTemplates[j]).toStdString();
    unit.ApplyXoverCombination(sheet.m_combination, sheet.m_hpf12, sheet.m_lpf12, sheet.m_hpf24, sheet.m_lpf24,
                               templates, error);
}

// Marked only for translation here; Tr translates them when shown, and %1 takes the failure's
// text.
const char* const kXoverTemplateUnreadable = QT_TRANSLATE_NOOP("CMiraDocConfig", "The crossover template could not be read.\n%1");
const char* const kUnitTemplateUnreadable = QT_TRANSLATE_NOOP("CMiraDocConfig", "The unit template could not be read.\n%1");

// Uses the same context as the marks above, so the lookups find their translations.
QString Tr(const char* text) { return QCoreApplication::translate("CMiraDocConfig", text); }

} // namespace

// A null host is allowed: sheets then end as cancelled and errors go unshown.
void CMiraDoc::SetConfigSheetHost(IConfigSheetHost* host) { m_configHost = host; }

// Only ID 1 names the unit; any other ID, or a unit that is not a CDev0853, gives null, and every
// command below then returns without change.
CDev0853* CMiraDoc::GetDev(int id) const
{
    return id == 1 ? dynamic_cast<CDev0853*>(m_contents->Unit()) : nullptr;
}

// The sheet gets 12 inputs and 8 outputs if GetChannelCounts writes neither count.
void CMiraDoc::FillSheet(CConfigSheet& sheet, const CDev0853& unit, bool withModules, bool withSlopes, bool toPage)
{
    int inputs = 12, outputs = 8;
    unit.GetChannelCounts(&inputs, &outputs);
    sheet.SetChannelCounts(inputs, outputs);
    // Each flag is true where that channel (input 2, input 4, output 6) is not analog; the fourth
    // is always false here.
    sheet.SetCardFlags(!unit.IsInputAnalog(2), !unit.IsInputAnalog(4), !unit.IsOutputAnalog(6), false);
    if (withModules) {
        int codes[9];
        ReadModuleCodes(unit, codes);
        sheet.SetModuleCodes(codes);
    }
    // toPage is passed on with the combination; the slopes follow only when withSlopes is set.
    const UnitXover x = ReadXover(unit);
    sheet.SetCombination(x.combination, toPage);
    int unlinked[8];
    for (int j = 0; j < 8; ++j)
        unlinked[j] = unit.IsChannelUnlinked(j, ET_OUTPUT_PAIR) ? 1 : 0;
    sheet.SetOutputUnlinkedFlags(unlinked);
    // Group A takes the 24 dB flags, group B the 12 dB flags.
    if (withSlopes) {
        sheet.SetSlopeGroupA(x.hpf24, x.lpf24);
        sheet.SetSlopeGroupB(x.hpf12, x.lpf12);
    }
}

// The settings are handed over on every run; without a host the sheet is never shown and the
// result is cancel, so callers change nothing.
int CMiraDoc::RunConfigSheet(CConfigSheet& sheet)
{
    sheet.SetAppSettings(m_appSettings);
    return m_configHost ? m_configHost->RunSheet(sheet) : CConfigSheet::kIdCancel;
}

// Without a host the error is dropped.
void CMiraDoc::ReportConfigError(const QString& text)
{
    if (m_configHost)
        m_configHost->ShowError(text);
}

BOOL CMiraDoc::ChangeXoverCombination(int id)
{
    CDev0853* unit = GetDev(id);
    if (!unit)
        return FALSE;
    CConfigSheet sheet;
    // Page 1 is the crossover page; the module codes are left out of the sheet, the slopes go in.
    sheet.SetStartPage(1);
    FillSheet(sheet, *unit, false, true, true);
    // Anything but Finish (cancel included) leaves the unit untouched.
    if (RunConfigSheet(sheet) != CConfigSheet::kIdWizFinish)
        return FALSE;
    ApplyXoverSheet(*unit, sheet);
    return TRUE;
}

// The crossover groups, slopes and templates of a finished sheet, in one undo step, with the
// editors closed and the views told.
void CMiraDoc::ApplyXoverSheet(CDev0853& unit, const CConfigSheet& sheet)
{
    // The response and contents bars are cleared before the crossover changes under them.
    unit.ClearResponseBar(TRUE);
    unit.ClearContentsBar();
    // The unit is changed even when a template cannot be read: the failure is only collected here.
    CFileFailure error;
    ApplySheetXover(unit, sheet, &error);
    unit.GetDataMan().SetEditedFlag(TRUE);
    emit viewsUpdated(UM_UNITCONFIGCHANGED, &unit);
    SetModifiedFlag(TRUE);
    // The error is shown last, after the views have been told and the document marked modified.
    if (error.failed)
        ReportConfigError(Tr(kXoverTemplateUnreadable).arg(FileFailureText(error)));
}

BOOL CMiraDoc::ChangeXoverSlopes(int id)
{
    CDev0853* unit = GetDev(id);
    if (!unit)
        return FALSE;
    CConfigSheet sheet;
    // Page 2 is the slope page; unlike FillSheet, this sheet gets no card flags, module codes or
    // unlinked flags.
    sheet.SetStartPage(2);
    int inputs = 12, outputs = 8;
    unit->GetChannelCounts(&inputs, &outputs);
    sheet.SetChannelCounts(inputs, outputs);
    const UnitXover x = ReadXover(*unit);
    sheet.SetCombination(x.combination, false);
    sheet.SetSlopeGroupA(x.hpf24, x.lpf24);
    sheet.SetSlopeGroupB(x.hpf12, x.lpf12);
    if (RunConfigSheet(sheet) != CConfigSheet::kIdWizFinish)
        return FALSE;
    ApplyXoverSheet(*unit, sheet);
    // The output faders and delays were rebuilt: their link groups' ranges are found again.
    UpdateGroupRanges();
    return TRUE;
}

BOOL CMiraDoc::ChangeAnalogDigital(int id)
{
    CDev0853* unit = GetDev(id);
    // A unit with 8 or fewer channels in all is refused: 4 inputs and 4 outputs give 8, so FALSE.
    if (!unit || unit->GetInputCount() + unit->GetOutputCount() <= 8)
        return FALSE;
    CConfigSheet sheet;
    sheet.SetStartPage(0);
    sheet.SetUnitId(id);
    sheet.SetUnitName(CShiftJisText::ToUnicode(unit->GetUnitName()));
    FillSheet(sheet, *unit, true, true, true);
    if (RunConfigSheet(sheet) != CConfigSheet::kIdWizFinish)
        return FALSE;
    unit->ClearResponseBar(TRUE);
    unit->ClearContentsBar();
    // The I/O types are set before the module slots, and both before the name and the crossover.
    unit->SetIoTypes(sheet.m_inputAnalog, sheet.m_outputAnalog);
    unit->SetSlotModules(sheet.m_moduleCodes);
    unit->SetNameString(Layout0853::kSysUnitName, CShiftJisText::FromUnicode(sheet.m_unitName, CDeviceMan::kNameLength));
    CFileFailure error;
    ApplySheetXover(*unit, sheet, &error);
    // Every memory is stored with the current time stamp, then the undo history is cleared, so no
    // undo step reaches back before the change.
    unit->GetDataMan().StoreAllMemories(CDeviceMan::CurrentTimeStamp());
    emit viewsUpdated(UM_UNITIOCHANGED, unit);
    ClearUndoHistory();
    SetModifiedFlag(TRUE);
    if (error.failed)
        ReportConfigError(Tr(kXoverTemplateUnreadable).arg(FileFailureText(error)));
    return TRUE;
}

BOOL CMiraDoc::ChangeUnitConfiguration(int id)
{
    CDev0853* unit = GetDev(id);
    if (!unit)
        return FALSE;
    CConfigSheet sheet;
    sheet.SetStartPage(0);
    // Reconfigure mode, and whether the crossover may change, are set before the sheet is filled
    // and run.
    sheet.SetReconfigure(true);
    sheet.SetXoverChangeAllowed(unit->CanChangeXoverCombination());
    sheet.SetUnitId(id);
    sheet.SetUnitName(CShiftJisText::ToUnicode(unit->GetUnitName()));
    FillSheet(sheet, *unit, true, true, true);
    // The module codes from before the sheet are kept so ApplyModuleChange can compare them with
    // the result.
    int oldCodes[9];
    ReadModuleCodes(*unit, oldCodes);
    if (RunConfigSheet(sheet) != CConfigSheet::kIdWizFinish)
        return FALSE;

    unit->ClearResponseBar(TRUE);
    unit->ClearContentsBar();
    unit->ResetManagers(0);
    // A template is read before anything of the unit changes: one that cannot be read leaves
    // the unit as it was (name included) and is reported.
    bool countsChanged = false;
    if (!sheet.m_templatePath.isEmpty()) {
        CFileFailure error;
        if (!unit->LoadUnitTemplate(QFile::encodeName(sheet.m_templatePath).toStdString(), &error)) {
            ReportConfigError(Tr(kUnitTemplateUnreadable).arg(FileFailureText(error)));
            return FALSE;
        }
    }
    // The name is set and sent only once a given template has been read.
    unit->SetNameString(Layout0853::kSysUnitName, CShiftJisText::FromUnicode(sheet.m_unitName, CDeviceMan::kNameLength));
    SendNames();
    CFileFailure xoverError;
    // With a template, the template alone decides counts, I/O types, modules and crossover; the
    // sheet's settings apply only without one.
    if (sheet.m_templatePath.isEmpty()) {
        int inputs = 0, outputs = 0;
        unit->GetChannelCounts(&inputs, &outputs);
        // Only a real change of either count marks countsChanged; setting the same counts again
        // does not.
        if (inputs != sheet.m_inputCount || outputs != sheet.m_outputCount) {
            unit->SetChannelCounts(sheet.m_inputCount, sheet.m_outputCount);
            countsChanged = true;
        }
        unit->SetIoTypes(sheet.m_inputAnalog, sheet.m_outputAnalog);
        unit->SetSlotModules(sheet.m_moduleCodes);
        ApplySheetXover(*unit, sheet, &xoverError);
    }
    int newCodes[9];
    ReadModuleCodes(*unit, newCodes);
    const DWORD stamp = CDeviceMan::CurrentTimeStamp();
    // Old and new codes are compared under one time stamp, which the memories also get below.
    unit->ApplyModuleChange(oldCodes, newCodes, stamp);
    if (countsChanged) {
        unit->InitNames();
        unit->InitParameterLayout();
        // The crossover is applied again over the new names and layout; a failure of either apply
        // ends in the same xoverError.
        ApplySheetXover(*unit, sheet, &xoverError);
        unit->GetDataMan().StoreAllMemories(stamp);
    }
    emit viewsUpdated(UM_UNITRECONFIGURED, unit);
    // The undo history is cleared, so no undo step reaches back before the reconfiguration.
    ClearUndoHistory();
    SetModifiedFlag(TRUE);
    UpdateGroupRanges();
    if (xoverError.failed)
        ReportConfigError(Tr(kXoverTemplateUnreadable).arg(FileFailureText(xoverError)));
    return TRUE;
}

// IDs 0 and 1 are both accepted, and both create unit 1; with a unit already present nothing
// happens.
CDev0853* CMiraDoc::CreateUnitFromSheet(int id)
{
    // The document has one unit slot: unit ID 1.
    if (m_contents->Unit() || (id != 0 && id != 1))
        return nullptr;
    CConfigSheet sheet;
    // The sheet is run without a start page or fill, with the unit ID set to 1.
    sheet.SetUnitId(1);
    if (RunConfigSheet(sheet) != CConfigSheet::kIdWizFinish)
        return nullptr;

    CFileFailure templateError;
    CFileFailure xoverError;
    // Building the unit (a template read, every memory filled) takes a moment: the wait cursor
    // shows meanwhile, and is gone before anything is reported.
    CDev0853* unit = [&]() -> CDev0853* {
        // The wait cursor lasts only as long as the lambda, so it is gone before any report below.
        DocumentWaitCursor wait(this);
        auto* built = new CDev0853;
        // The unit is attached before a template is read, so a failed read must undo the
        // attachment.
        AttachUnit(built);
        built->SetNameString(Layout0853::kSysUnitName, CShiftJisText::FromUnicode(sheet.m_unitName, CDeviceMan::kNameLength));
        built->SetChannelCounts(sheet.m_inputCount, sheet.m_outputCount);
        if (sheet.m_templatePath.isEmpty()) {
            built->SetIoTypes(sheet.m_inputAnalog, sheet.m_outputAnalog);
            built->SetSlotModules(sheet.m_moduleCodes);
            built->InitParameterLayout();
            ApplySheetXover(*built, sheet, &xoverError);
        } else {
            // A template unit starts with empty module slots and its parameter layout before the
            // template is loaded.
            const int noModules[9] = {};
            built->SetSlotModules(noModules);
            built->InitParameterLayout();
            if (!built->LoadUnitTemplate(QFile::encodeName(sheet.m_templatePath).toStdString(), &templateError)) {
                // The unit is disconnected, detached from index 0 and deleted, and no memory stays
                // current.
                DisconnectStore(built);
                delete m_contents->units->Detach(0);
                m_currentMemory = -1;
                return nullptr;
            }
        }
        // Only a unit built without failure is added.
        AddNewUnit(built);
        return built;
    }();
    // The lambda gives null only when the template could not be read, so templateError holds the
    // reason.
    if (!unit) {
        ReportConfigError(Tr(kUnitTemplateUnreadable).arg(FileFailureText(templateError)));
        return nullptr;
    }
    // A crossover template failure does not stop creation: the unit is returned and the failure
    // reported.
    if (xoverError.failed)
        ReportConfigError(Tr(kXoverTemplateUnreadable).arg(FileFailureText(xoverError)));
    return unit;
}
