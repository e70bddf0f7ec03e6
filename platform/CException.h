#pragma once
#include <stdexcept>
#include <string>

// Base of the exceptions that travel from a file or archive to the load or save boundary,
// where they are reported once and turned into a failed operation.
class CException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    // The text shown to the user (English; the edge may translate by cause).
    std::string GetErrorMessage() const { return what(); }
};

// A stream that is malformed, cut short or of the wrong kind.
class CArchiveException : public CException
{
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,   // unexpected file format (wrong magic, bad reference, bad count)
        badClass = 6,   // an object of an unknown or unexpected class
        badSchema = 7,  // an object of a schema this program does not read
    };

    explicit CArchiveException(Cause cause, const std::string& detail = {});

    Cause m_cause;
    std::string m_detail; // what exactly went wrong, for logs and tests

    static const char* CauseText(Cause cause);
};

// The device under an archive failed (cannot open, write error, disk full).
class CFileException : public CException
{
public:
    CFileException(int osError, const std::string& detail);
    int m_osError; // errno, 0 when unknown
};

// A failed file operation as its edge tells it to the user, in the user's language: the
// archive's cause for a file that is malformed or cut short, the system's error number for a
// device that failed. The detail, in English, names what was being done; it is for logs and tests.
struct CFileFailure
{
    bool failed = false;
    CArchiveException::Cause cause = CArchiveException::none; // none for a device that failed
    int osError = 0;
    std::string detail;

    static CFileFailure Of(const CException& error);
};
