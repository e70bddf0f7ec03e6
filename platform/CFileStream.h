#pragma once
#include "IArchiveStream.h"

#include <string>

// A disk file opened for reading, beneath a loading archive.
class CFileStream final : public IArchiveStream
{
public:
    // Throws CFileException when the file cannot be opened.
    explicit CFileStream(const std::string& path);
    ~CFileStream() override;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* data, std::size_t count) override;

private:
    int m_fd = -1;
    std::string m_path;
};

// A disk file written beside its destination and put in place only by Commit, so that a
// failed or abandoned save never leaves a half-written file under the user's name.
class CSafeSaveFile final : public IArchiveStream
{
public:
    // Throws CFileException when the temporary file cannot be created.
    explicit CSafeSaveFile(const std::string& path);
    ~CSafeSaveFile() override; // removes the temporary file unless committed
    CSafeSaveFile(const CSafeSaveFile&) = delete;
    CSafeSaveFile& operator=(const CSafeSaveFile&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* data, std::size_t count) override;
    // Flushes to disk and replaces the destination; throws CFileException on failure.
    void Commit();

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_tempPath;
    bool m_committed = false;
};
