/*
 * Creates the document's contents at InitUnits and frees them at ReleaseUnits. The unit queries
 * answer fixed values: no unit, not on line, editable, nothing edited. Saving or loading bytes
 * always reports failure.
 */
#include "CMiraDocContents.h"

#include <QCoreApplication>

void CMiraDoc::InitUnits() { m_contents = std::make_unique<Contents>(); }
void CMiraDoc::ReleaseUnits() { m_contents.reset(); }
void CMiraDoc::ClearUnits() {}
void CMiraDoc::CreateHistories() {}
BOOL CMiraDoc::HasUnit() const { return FALSE; }
BOOL CMiraDoc::IsUnitOnline() const { return FALSE; }
BOOL CMiraDoc::CanEditUnit() const { return TRUE; }
BOOL CMiraDoc::IsBufferEdited() const { return FALSE; }
int CMiraDoc::GetShownMemory() const { return 0; }
void CMiraDoc::PollLink() {}

int CMiraDoc::GetCurrentMemory()
{
    // An unset memory (-1) reads as 1; every other value, 0 included, passes through.
    return m_currentMemory == -1 ? 1 : m_currentMemory;
}

QString CMiraDoc::GetMemoryName(int memory) const
{
    return QCoreApplication::translate("CMiraDoc", "Memory %1").arg(memory + 1);
}

CMiraDoc::FileResult CMiraDoc::SaveToBytes(QByteArray&) { return FileResult::CannotWrite; }
CMiraDoc::FileResult CMiraDoc::LoadFromBytes(const QByteArray&) { return FileResult::UnexpectedFormat; }
