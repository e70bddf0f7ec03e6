#pragma once
#include "CException.h"
#include "CObject.h"
#include "IArchiveStream.h"
#include "WinTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

// What an archive carries as its document: the owner that objects read from the archive
// attach themselves to. The model's document interface derives from it.
class IArchiveDocument
{
public:
    virtual ~IArchiveDocument() = default;
};

// Binary serialization in the format of the document, template, clipboard and undo streams:
// little-endian integers and doubles, raw blocks, length-prefixed strings and objects written
// with their class record. Every read that runs short or meets malformed data throws
// CArchiveException; the loader catches it at its boundary and discards what it read.
class CArchive
{
public:
    enum Mode { store = 0, load = 1 };

    CArchive(IArchiveStream& stream, Mode mode, IArchiveDocument* document = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    IArchiveDocument* m_pDocument;

    // Raw bytes. Read returns how many bytes there were (fewer only at the end of the data);
    // ReadExact throws endOfFile when the data ends first.
    void Write(const void* data, std::size_t count);
    std::size_t Read(void* buffer, std::size_t count);
    void ReadExact(void* buffer, std::size_t count);

    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(int value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const std::string& text);
    CArchive& operator<<(const char* text) { return *this << std::string(text); }

    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(std::string& text);

    // A DWORD that must lie within [min, max]; anything else is a damaged file (badIndex),
    // caught before the count sizes anything.
    DWORD ReadBoundedDword(DWORD min, DWORD max, const char* what);
    WORD ReadBoundedWord(WORD min, WORD max, const char* what);

    // Object insertion and extraction with class records and back-references. A null
    // pointer is written as the null tag. ReadObject creates the object by class name;
    // it must derive from required (null: any class). The caller owns a newly created
    // object; a back-reference returns the object already read, owned by whoever took it.
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* required);
    void WriteClass(const CRuntimeClass* runtimeClass);
    const CRuntimeClass* ReadClass(const CRuntimeClass* required = nullptr);

    // The schema of the object being read, as its class record gave it.
    WORD GetObjectSchema() const { return m_objectSchema; }

    void Flush() { m_stream.Flush(); }
    void Close() { Flush(); }

private:
    struct LoadEntry
    {
        const CRuntimeClass* runtimeClass = nullptr; // set for a class entry
        WORD schema = 0;
        CObject* object = nullptr;                   // set for an object entry
    };

    void CheckStoring() const;
    void CheckLoading() const;
    DWORD NextMapIndex();
    const CRuntimeClass* ReadClassTag(const CRuntimeClass* required, WORD* schema, DWORD* objectTag);
    const CRuntimeClass* LoadNewClass(WORD* schema);
    void WriteIndexTag(DWORD index, bool isClass);

    IArchiveStream& m_stream;
    Mode m_mode;
    WORD m_objectSchema = 0xFFFF;
    DWORD m_mapCount = 1; // index 0 is the null reference
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadMap{LoadEntry{}};
};

// Archive tags of object insertion.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
