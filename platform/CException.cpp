/*
 * Builds each exception's user-facing message at construction. Also reduces any CException to a
 * CFileFailure, which carries either an archive cause or an errno for the edge to report.
 */
#include "CException.h"

#include <cstring>

namespace {

// The cause text comes first, followed by the detail in parentheses when there is one.
std::string ComposeArchiveText(CArchiveException::Cause cause, const std::string& detail)
{
    std::string text = CArchiveException::CauseText(cause);
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

std::string ComposeFileText(int osError, const std::string& detail)
{
    std::string text = detail;
    if (osError != 0)
        text += std::string(": ") + std::strerror(osError);
    return text;
}

} // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& detail)
    : CException(ComposeArchiveText(cause, detail)), m_cause(cause), m_detail(detail)
{
}

// genericException and any value outside the enumeration fall through to the general text.
const char* CArchiveException::CauseText(Cause cause)
{
    switch (cause) {
    case none: return "No error.";
    case readOnly: return "Tried to write into an archive opened for loading.";
    case endOfFile: return "Unexpected end of file.";
    case writeOnly: return "Tried to read from an archive opened for storing.";
    case badIndex: return "Unexpected file format.";
    case badClass: return "The file holds an object of an unexpected kind.";
    case badSchema: return "The file was written by an incompatible version.";
    case genericException: break;
    }
    return "The file could not be read.";
}

CFileException::CFileException(int osError, const std::string& detail)
    : CException(ComposeFileText(osError, detail)), m_osError(osError)
{
}

CFileFailure CFileFailure::Of(const CException& error)
{
    CFileFailure failure;
    failure.failed = true;
    failure.detail = error.GetErrorMessage();
    // An archive cause of none becomes genericException, so a failure from an archive always
    // carries a real cause. A CFileException keeps cause none and reports its errno instead.
    if (const auto* archive = dynamic_cast<const CArchiveException*>(&error))
        failure.cause = archive->m_cause == CArchiveException::none ? CArchiveException::genericException : archive->m_cause;
    else if (const auto* file = dynamic_cast<const CFileException*>(&error))
        failure.osError = file->m_osError;
    else
        failure.cause = CArchiveException::genericException;
    return failure;
}
