/*
 * Holds one undo step's recorded data in an in-memory file. An archive writes into that file while
 * the step is recorded, and ReopenForReading replaces it with a loading archive positioned at the
 * start. The archive must be closed before the file is reread.
 */
#include "CUndoStep.h"

CUndoStep::CUndoStep(CDeviceMan* unit, int index, int type, int kind)
    : m_unit(unit), m_index(index), m_type(type), m_kind(kind), m_file(std::make_unique<CMemFile>())
{
    m_archive = std::make_unique<CArchive>(*m_file, CArchive::store);
}

CUndoStep::~CUndoStep()
{
    CloseArchive();
}

void CUndoStep::ReopenForReading(IArchiveDocument* document)
{
    if (!m_file)
        return;
    // Closing first flushes any buffered writes into the file, so the reading archive sees every
    // recorded byte.
    CloseArchive();
    m_file->SeekToBegin();
    m_archive = std::make_unique<CArchive>(*m_file, CArchive::load, document);
}

void CUndoStep::CloseArchive()
{
    // Only a storing archive has buffered output to flush; a loading one is simply released.
    if (m_archive && m_archive->IsStoring())
        m_archive->Flush();
    m_archive.reset();
}
