/*
 * Implements the archive's little-endian encoding of integers, doubles and length-prefixed strings
 * over an IArchiveStream, and object graphs written as class records and back-references. Storing
 * and loading number each new class and each new object from one shared counter that starts at 1,
 * in the same order. An index written by WriteObject or WriteClass therefore names the same entry
 * in the load map that ReadClassTag and ReadObject build. Reads go through ReadExact, so short
 * data becomes endOfFile, and malformed tags, lengths, classes or schemas throw CArchiveException
 * before any object is returned.
 */
#include "CArchive.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Strings are read in pieces, so a damaged length runs into the end of the data before
// it can ask for a huge allocation.
constexpr std::size_t kStringChunk = 64 * 1024;
// Class names of this program are short; a long one is a damaged record.
constexpr WORD kMaxClassNameLength = 64;
// After the 0xFF escape, a word of 0xFFFE announces a 16-bit string. The writer never emits it as
// a length, because lengths of 0xFFFE and up take the dword form.
constexpr WORD kUnicodeMarker = 0xFFFE;

// Encodes one code point as one to four UTF-8 bytes, chosen by range; for example 0xE9 gives 0xC3
// then 0xA9 (0xC0|3, 0x80|0x29). Utf16ToUtf8 never passes more than 0x10FFFF.
void AppendUtf8(std::string& out, DWORD code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A high surrogate followed by a low one combines; for example 0xD83D 0xDE00 gives 0x10000 + (0x3D
// << 10) + 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(const std::vector<WORD>& units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        DWORD code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size()
            && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            // Skips the low surrogate that was just consumed.
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

} // namespace

CArchive::CArchive(IArchiveStream& stream, Mode mode, IArchiveDocument* document)
    : m_pDocument(document), m_stream(stream), m_mode(mode)
{
}

// Guards every write: an archive in load mode throws readOnly, the cause whose text reports
// writing into a loading archive. CheckLoading mirrors this with writeOnly.
void CArchive::CheckStoring() const
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::Write(const void* data, std::size_t count)
{
    CheckStoring();
    m_stream.Write(data, count);
}

std::size_t CArchive::Read(void* buffer, std::size_t count)
{
    CheckLoading();
    return m_stream.Read(buffer, count);
}

// Turns a short read from the stream into endOfFile, so a partly filled buffer is never taken as a
// value.
void CArchive::ReadExact(void* buffer, std::size_t count)
{
    if (Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    // Low byte first, whatever the host's byte order; 0x1234 is written as 0x34 0x12.
    const BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    Write(bytes, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                           static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    Write(bytes, 4);
    return *this;
}

CArchive& CArchive::operator<<(int value)
{
    // Stored as its two's-complement bit pattern, so -1 becomes the DWORD 0xFFFFFFFF.
    return *this << static_cast<DWORD>(value);
}

CArchive& CArchive::operator<<(double value)
{
    static_assert(sizeof(double) == 8);
    std::uint64_t bits;
    // Copies the bit pattern instead of converting the value, then writes the low 32 bits before
    // the high ones. operator>> for double reassembles them in that order.
    std::memcpy(&bits, &value, 8);
    *this << static_cast<DWORD>(bits) << static_cast<DWORD>(bits >> 32);
    return *this;
}

CArchive& CArchive::operator<<(const std::string& text)
{
    const std::size_t length = text.size();
    // The length prefix has three forms. Under 255 it is one byte. From 255 to 0xFFFD it is 0xFF
    // plus a word, so 300 gives FF 2C 01. From 0xFFFE up it is 0xFF, 0xFFFF and a dword, which
    // keeps 0xFFFE from appearing as a word length.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        // Lengths beyond 32 bits cannot be encoded even in the dword form.
        if (length > 0xFFFFFFFFu)
            throw CArchiveException(CArchiveException::genericException, "string too long to store");
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    }
    // The characters follow with no terminator; the reader relies on the prefix alone.
    Write(text.data(), length);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    ReadExact(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    BYTE bytes[2];
    ReadExact(bytes, 2);
    value = static_cast<WORD>(bytes[0] | (bytes[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    BYTE bytes[4];
    ReadExact(bytes, 4);
    value = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8
          | static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
    return *this;
}

CArchive& CArchive::operator>>(int& value)
{
    DWORD raw;
    *this >> raw;
    value = static_cast<int>(raw);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    DWORD low, high;
    *this >> low >> high;
    const std::uint64_t bits = static_cast<std::uint64_t>(high) << 32 | low;
    std::memcpy(&value, &bits, 8);
    return *this;
}

CArchive& CArchive::operator>>(std::string& text)
{
    // The length escapes: a byte, 0xFF then a word, 0xFFFF then a dword. A word of 0xFFFE
    // marks a string of 16-bit characters, whose length follows in the same form.
    bool wide = false;
    DWORD length = 0;
    // Loops only to allow one wide marker before the real length. A second marker throws, so the
    // loop runs at most twice.
    for (;;) {
        BYTE shortLength;
        *this >> shortLength;
        if (shortLength < 0xFF) {
            length = shortLength;
            break;
        }
        WORD wordLength;
        *this >> wordLength;
        if (wordLength == kUnicodeMarker) {
            if (wide)
                throw CArchiveException(CArchiveException::badIndex, "repeated wide-string marker");
            wide = true;
            continue;
        }
        if (wordLength < 0xFFFF) {
            length = wordLength;
            break;
        }
        *this >> length;
        break;
    }

    // A wide length counts 16-bit units, so the byte count is doubled; the cast keeps the product
    // from overflowing 32 bits.
    const std::size_t bytes = wide ? static_cast<std::size_t>(length) * 2 : length;
    std::string raw;
    // Grows the buffer at most kStringChunk bytes ahead of what was actually read. A damaged
    // length such as 0xFFFFFFFF therefore fails with endOfFile once the data ends, instead of
    // allocating the whole size first.
    while (raw.size() < bytes) {
        const std::size_t piece = std::min(kStringChunk, bytes - raw.size());
        const std::size_t start = raw.size();
        raw.resize(start + piece);
        ReadExact(raw.data() + start, piece);
    }
    if (!wide) {
        text = std::move(raw);
        return *this;
    }
    // Wide strings are stored as little-endian UTF-16 and returned as UTF-8, so the caller always
    // gets a narrow std::string.
    std::vector<WORD> units(length);
    for (DWORD i = 0; i < length; ++i)
        units[i] = static_cast<WORD>(static_cast<BYTE>(raw[2 * i]) | static_cast<BYTE>(raw[2 * i + 1]) << 8);
    text = Utf16ToUtf8(units);
    return *this;
}

namespace {

// Inclusive range check shared by both bounded readers. The message names the value and the range,
// for example "count 9 out of range 1-8".
void CheckBounds(DWORD value, DWORD min, DWORD max, const char* what)
{
    if (value < min || value > max)
        throw CArchiveException(CArchiveException::badIndex,
                                std::string(what) + " " + std::to_string(value) + " out of range "
                                    + std::to_string(min) + "-" + std::to_string(max));
}

} // namespace

DWORD CArchive::ReadBoundedDword(DWORD min, DWORD max, const char* what)
{
    DWORD value;
    *this >> value;
    CheckBounds(value, min, max, what);
    return value;
}

WORD CArchive::ReadBoundedWord(WORD min, WORD max, const char* what)
{
    WORD value;
    *this >> value;
    CheckBounds(value, min, max, what);
    return value;
}

// Hands out the next index for a class or object. Both directions call it once per new entry, so
// their indices stay in step; it throws once nMaxMapCount is reached.
DWORD CArchive::NextMapIndex()
{
    if (m_mapCount >= nMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex, "too many objects");
    return m_mapCount++;
}

// Small indices fit in one word, with wClassTag set for a class, so class index 3 is written as
// 0x8003. From wBigObjectTag up, the word 0x7FFF escapes to a dword that carries dwBigClassTag for
// a class.
void CArchive::WriteIndexTag(DWORD index, bool isClass)
{
    if (index < wBigObjectTag) {
        *this << static_cast<WORD>(isClass ? (wClassTag | index) : index);
    } else {
        *this << wBigObjectTag << (isClass ? (dwBigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    CheckStoring();
    // A schema of 0xFFFF marks a class that cannot be written.
    if (runtimeClass->m_wSchema == 0xFFFF)
        throw CArchiveException(CArchiveException::badClass,
                                std::string(runtimeClass->m_lpszClassName) + " is not serializable");
    const auto it = m_storeMap.find(runtimeClass);
    if (it != m_storeMap.end()) {
        WriteIndexTag(it->second, true);
        return;
    }
    // A new class record is wNewClassTag, the schema, a word name length and the name bytes
    // without a terminator, exactly what LoadNewClass reads.
    const std::size_t nameLength = std::strlen(runtimeClass->m_lpszClassName);
    *this << wNewClassTag << runtimeClass->m_wSchema << static_cast<WORD>(nameLength);
    Write(runtimeClass->m_lpszClassName, nameLength);
    // The index is assigned after the record is written. This matches ReadClassTag, which pushes
    // its load entry after LoadNewClass returns.
    m_storeMap[runtimeClass] = NextMapIndex();
}

void CArchive::WriteObject(const CObject* object)
{
    CheckStoring();
    if (object == nullptr) {
        *this << wNullTag;
        return;
    }
    // Objects and classes share m_storeMap, keyed by address, so a second write of the same object
    // emits only its index.
    const auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        WriteIndexTag(it->second, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Registered before Serialize runs, so a reference back to this object from inside its own
    // Serialize becomes a back-reference, not a second copy. ReadObject likewise pushes its entry
    // before serializing.
    m_storeMap[object] = NextMapIndex();
    // Serialize takes a non-const object, so const is cast away to store through it.
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::LoadNewClass(WORD* schema)
{
    WORD nameLength;
    *this >> *schema >> nameLength;
    // Name lengths of 0 or above kMaxClassNameLength are rejected before the name buffer is
    // allocated.
    if (nameLength == 0 || nameLength > kMaxClassNameLength)
        throw CArchiveException(CArchiveException::badClass, "class name of length " + std::to_string(nameLength));
    std::string name(nameLength, '\0');
    ReadExact(name.data(), nameLength);
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    if (runtimeClass == nullptr || runtimeClass->m_pfnCreateObject == nullptr)
        throw CArchiveException(CArchiveException::badClass, "unknown class " + name);
    // Only the exact schema the class declares is accepted; any other stored schema throws
    // badSchema.
    if (*schema != runtimeClass->m_wSchema)
        throw CArchiveException(CArchiveException::badSchema,
                                name + " schema " + std::to_string(*schema));
    return runtimeClass;
}

const CRuntimeClass* CArchive::ReadClassTag(const CRuntimeClass* required, WORD* schema, DWORD* objectTag)
{
    CheckLoading();
    WORD tag;
    *this >> tag;
    DWORD fullTag;
    // A small tag is widened into the same DWORD layout as a big one. 0x8003 becomes 0x80000003
    // and plain object index 5 stays 5, so the checks below treat both sizes alike.
    if (tag == wBigObjectTag)
        *this >> fullTag;
    else
        fullTag = (static_cast<DWORD>(tag & wClassTag) << 16) | (tag & ~wClassTag);
    *objectTag = fullTag;

    const CRuntimeClass* runtimeClass = nullptr;
    // Checked before the class bit, because 0xFFFF also has wClassTag set.
    if (tag == wNewClassTag) {
        runtimeClass = LoadNewClass(schema);
        LoadEntry entry;
        entry.runtimeClass = runtimeClass;
        entry.schema = *schema;
        NextMapIndex();
        m_loadMap.push_back(entry);
    } else if (fullTag & dwBigClassTag) {
        const DWORD index = fullTag & ~dwBigClassTag;
        // Index 0 is the null slot and an object entry has no runtimeClass, so a class reference
        // to either is rejected.
        if (index == 0 || index >= m_loadMap.size() || m_loadMap[index].runtimeClass == nullptr)
            throw CArchiveException(CArchiveException::badIndex, "bad class reference");
        runtimeClass = m_loadMap[index].runtimeClass;
        *schema = m_loadMap[index].schema;
    } else {
        return nullptr; // an object reference or the null tag
    }
    // The class must derive from required, whether it came from a new record or a reference.
    if (required != nullptr && !runtimeClass->IsDerivedFrom(required))
        throw CArchiveException(CArchiveException::badClass,
                                std::string(runtimeClass->m_lpszClassName) + " is not a " + required->m_lpszClassName);
    return runtimeClass;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* required)
{
    WORD schema = 0;
    DWORD objectTag = 0;
    const CRuntimeClass* runtimeClass = ReadClassTag(required, &schema, &objectTag);
    if (runtimeClass == nullptr)
        throw CArchiveException(CArchiveException::badClass, "class record expected");
    // Exposes the schema through GetObjectSchema for a caller that reads the object's data itself.
    m_objectSchema = schema;
    return runtimeClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* required)
{
    WORD schema = 0;
    DWORD objectTag = 0;
    const CRuntimeClass* runtimeClass = ReadClassTag(required, &schema, &objectTag);
    if (runtimeClass == nullptr) {
        // The null tag widens to 0, so this check catches it.
        if (objectTag == wNullTag)
            return nullptr;
        // A class slot has a null object, so a reference to a class entry also fails here.
        if (objectTag >= m_loadMap.size() || m_loadMap[objectTag].object == nullptr)
            throw CArchiveException(CArchiveException::badIndex, "bad object reference");
        CObject* object = m_loadMap[objectTag].object;
        if (required != nullptr && !object->IsKindOf(required))
            throw CArchiveException(CArchiveException::badClass, "object reference of the wrong kind");
        return object;
    }

    // Held in unique_ptr so that an exception in Serialize deletes the half-read object.
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (!object)
        throw CArchiveException(CArchiveException::badClass, "cannot create " + std::string(runtimeClass->m_lpszClassName));
    // The slot equals the index NextMapIndex returns, because the load map grows by one entry for
    // each index handed out so far.
    const std::size_t slot = m_loadMap.size();
    NextMapIndex();
    LoadEntry entry;
    entry.object = object.get();
    m_loadMap.push_back(entry);

    // Saved and restored around Serialize, so a nested ReadObject for a member does not leave its
    // own schema in place for the rest of the outer object.
    const WORD savedSchema = m_objectSchema;
    m_objectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        m_loadMap[slot].object = nullptr; // about to be deleted: no reference may reach it
        m_objectSchema = savedSchema;
        throw;
    }
    m_objectSchema = savedSchema;
    // Ownership passes to the caller; the load map keeps only a non-owning pointer for later
    // back-references.
    return object.release();
}
