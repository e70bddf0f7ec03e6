/*
 * Tests CArchive's byte format and its error causes. The byte format covers fixed-width
 * little-endian numbers, escaped string lengths, wide strings read as UTF-8, and object records
 * with class records and back references. The error causes come from short, malformed or
 * out-of-range input. Also tests that device errors pass through, and that CSafeSaveFile replaces
 * its file only on Commit. Store writes through an archive into a CMemFile and returns the bytes.
 * NewClassRecord builds the bytes of a new-class record to compare against, and LoadCause reads
 * one object and reports the cause of its exception.
 */
#include "CArchive.h"
#include "CFileStream.h"
#include "CMemFile.h"
#include "FailingStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// This class is registered with schema 2. Reading the value -1 throws from inside Serialize, to
// show how the archive handles a failure in an object's own code.
class CArchiveTestItem : public CObject
{
    DECLARE_SERIAL(CArchiveTestItem)
public:
    int m_value = 0;
    bool m_failInSerialize = false;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value;
        } else {
            ar >> m_value;
            if (m_value == -1)
                throw CArchiveException(CArchiveException::badIndex, "test failure inside an object");
        }
    }
};
IMPLEMENT_SERIAL(CArchiveTestItem, CObject, 2)

class CArchiveTestOther : public CObject
{
    DECLARE_SERIAL(CArchiveTestOther)
};
// This class has schema 0 and is used only as a required class that a stored item does not match.
IMPLEMENT_SERIAL(CArchiveTestOther, CObject, 0)

std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> out;
    for (int v : values)
        out.push_back(static_cast<BYTE>(v));
    return out;
}

std::vector<BYTE> Append(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The record layout is the tag 0xFFFF, the schema as a little-endian WORD, the name's length as a
// little-endian WORD, then the name without a terminator. For example, "CArchiveTestItem" with
// schema 2 gives FF FF 02 00 10 00 followed by 16 characters.
std::vector<BYTE> NewClassRecord(const std::string& name, WORD schema)
{
    std::vector<BYTE> out = Bytes({0xFF, 0xFF, schema & 0xFF, schema >> 8,
                                   static_cast<int>(name.size()) & 0xFF, static_cast<int>(name.size()) >> 8});
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

template <typename Fn>
std::vector<BYTE> Store(Fn&& write)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    write(ar);
    // The archive is closed before the file's bytes are taken.
    ar.Close();
    return file.Bytes();
}

// Returns none when the read throws nothing. Exceptions of other types are not caught here and
// reach the test. A successfully read object is deleted by the unique_ptr.
CArchiveException::Cause LoadCause(const std::vector<BYTE>& bytes, const CRuntimeClass* required = nullptr)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    try {
        std::unique_ptr<CObject> object(ar.ReadObject(required));
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace

TEST(CArchive, NumbersAreLittleEndianOfFixedWidth)
{
    const auto bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << -2 << static_cast<DWORD>(0xDEADBEEF) << 1.0;
    });
    // A BYTE takes 1 byte, a WORD 2, an int and a DWORD 4 each, and a double 8 in IEEE form, 19
    // bytes in all. -2 is FE FF FF FF, and 1.0 ends in F0 3F.
    EXPECT_EQ(bytes, Bytes({0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE,
                            0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    BYTE b; WORD w; int i; DWORD d; double x;
    ar >> b >> w >> i >> d >> x;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_EQ(x, 1.0);
}

// Lengths up to 254 take one byte. From 255, a 0xFF comes first and the length follows as a WORD.
// 0xFFFE and up need 0xFF, 0xFFFF and then a DWORD, because the WORD 0xFFFE marks a wide string.
// So 70000 (0x11170) becomes FF FF FF 70 11 01 00.
TEST(CArchive, StringLengthEscapes)
{
    struct Case { std::size_t length; std::vector<BYTE> prefix; } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        // The last character differs from the rest, so a read that ends too early or too late
        // shows in the comparison.
        if (!text.empty())
            text.back() = 'z';
        const auto bytes = Store([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;

        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        std::string back;
        ar >> back;
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(CArchive, WideStringsAreReadAsUtf8)
{
    // 0xFF, marker 0xFFFE, then the length (3) and three 16-bit characters: "A", e-acute, a
    // character outside the basic plane as a surrogate pair.
    const auto bytes = Bytes({0xFF, 0xFE, 0xFF, 0x04, 'A', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE});
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    std::string text;
    ar >> text;
    // The surrogate pair is joined into a single four-byte UTF-8 sequence.
    EXPECT_EQ(text, "A\xC3\xA9\xF0\x9F\x98\x80");
}

// Every case stops inside a value, and each must fail with endOfFile, not some other cause.
TEST(CArchive, ShortDataEndsWithEndOfFile)
{
    struct Case { const char* what; std::vector<BYTE> bytes; void (*read)(CArchive&); } cases[] = {
        {"word", Bytes({1}), [](CArchive& ar) { WORD v; ar >> v; }},
        {"dword", Bytes({1, 2, 3}), [](CArchive& ar) { DWORD v; ar >> v; }},
        {"double", Bytes({1, 2, 3, 4, 5, 6, 7}), [](CArchive& ar) { double v; ar >> v; }},
        {"string body", Bytes({5, 'a', 'b'}), [](CArchive& ar) { std::string v; ar >> v; }},
        {"string escape", Bytes({0xFF, 0x01}), [](CArchive& ar) { std::string v; ar >> v; }},
        // A 4 GiB length in a few bytes: must fail without trying to hold 4 GiB.
        {"huge string", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}),
         [](CArchive& ar) { std::string v; ar >> v; }},
        {"raw block", Bytes({1, 2}), [](CArchive& ar) { BYTE v[16]; ar.ReadExact(v, 16); }},
        {"class tag", Bytes({0xFF}), [](CArchive& ar) { delete ar.ReadObject(nullptr); }},
        {"class name", Bytes({0xFF, 0xFF, 2, 0, 16, 0, 'C', 'A'}), [](CArchive& ar) { delete ar.ReadObject(nullptr); }},
    };
    for (const auto& c : cases) {
        CMemFile file(c.bytes);
        CArchive ar(file, CArchive::load);
        try {
            c.read(ar);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.what;
        }
    }
}

TEST(CArchive, ObjectsWriteClassRecordsAndBackReferences)
{
    CArchiveTestItem first, second;
    first.m_value = 7;
    second.m_value = 9;
    const auto bytes = Store([&](CArchive& ar) {
        ar.WriteObject(nullptr);
        ar.WriteObject(&first);   // new class (index 1), object index 2
        ar.WriteObject(&second);  // class back-reference 0x8001, object index 3
        ar.WriteObject(&first);   // object back-reference 2
    });
    auto expected = Bytes({0x00, 0x00});
    expected = Append(expected, NewClassRecord("CArchiveTestItem", 2));
    expected = Append(expected, Bytes({7, 0, 0, 0, 0x01, 0x80, 9, 0, 0, 0, 0x02, 0x00}));
    EXPECT_EQ(bytes, expected);

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)), nullptr);
    std::unique_ptr<CObject> a(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)));
    std::unique_ptr<CObject> b(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)));
    // This pointer is the same object as a, so it is not wrapped, to avoid deleting it twice.
    CObject* again = ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(static_cast<CArchiveTestItem*>(a.get())->m_value, 7);
    EXPECT_EQ(static_cast<CArchiveTestItem*>(b.get())->m_value, 9);
    EXPECT_EQ(again, a.get());
    EXPECT_EQ(ar.GetObjectSchema(), 0xFFFF); // only valid while an object is read
}

TEST(CArchive, ManyObjectsUseTheBigTags)
{
    std::vector<CArchiveTestItem> items(wBigObjectTag + 1);
    const auto bytes = Store([&](CArchive& ar) {
        for (auto& item : items)
            ar.WriteObject(&item);
        ar.WriteObject(&items.back()); // object index 0x8001 (class 1, objects from 2): big tag
    });
    const std::vector<BYTE> tail(bytes.end() - 6, bytes.end());
    // Once an index no longer fits a WORD tag, the tag 0x7FFF is written, followed by the index as
    // a DWORD.
    EXPECT_EQ(tail, Bytes({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00}));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    std::vector<std::unique_ptr<CObject>> read;
    for (std::size_t i = 0; i < items.size(); ++i)
        read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CArchiveTestItem)));
    // A back reference returns the object already read; it does not create a new one.
    EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
}

TEST(CArchive, MalformedObjectRecordsAreRefused)
{
    const auto item = Append(NewClassRecord("CArchiveTestItem", 2), Bytes({1, 0, 0, 0}));
    struct Case { const char* what; std::vector<BYTE> bytes; const CRuntimeClass* required; CArchiveException::Cause cause; } cases[] = {
        {"unknown class", Append(NewClassRecord("CNoSuchClass", 0), Bytes({1, 0, 0, 0})), nullptr, CArchiveException::badClass},
        {"wrong schema", Append(NewClassRecord("CArchiveTestItem", 3), Bytes({1, 0, 0, 0})), nullptr, CArchiveException::badSchema},
        {"not creatable", NewClassRecord("CObject", 0xFFFF), nullptr, CArchiveException::badClass},
        {"wrong kind", item, RUNTIME_CLASS(CArchiveTestOther), CArchiveException::badClass},
        {"empty name", Bytes({0xFF, 0xFF, 0, 0, 0, 0}), nullptr, CArchiveException::badClass},
        {"long name", Bytes({0xFF, 0xFF, 0, 0, 0xFF, 0x7F}), nullptr, CArchiveException::badClass},
        {"class reference before any class", Bytes({0x01, 0x80}), nullptr, CArchiveException::badIndex},
        {"object reference before any object", Bytes({0x05, 0x00}), nullptr, CArchiveException::badIndex},
        {"object reference to a class", Append(item, Bytes({0x01, 0x00})), nullptr, CArchiveException::none},
        {"failure inside the object", Append(NewClassRecord("CArchiveTestItem", 2), Bytes({0xFF, 0xFF, 0xFF, 0xFF})),
         nullptr, CArchiveException::badIndex},
        {"good record", item, RUNTIME_CLASS(CArchiveTestItem), CArchiveException::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadCause(c.bytes, c.required), c.cause) << c.what;

    // A reference to an index that names a class, not an object.
    CMemFile file(Append(item, Bytes({0x01, 0x00})));
    CArchive ar(file, CArchive::load);
    std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
    try {
        ar.ReadObject(nullptr);
        ADD_FAILURE() << "a class index taken as an object";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
}

TEST(CArchive, WrongDirectionAndBounds)
{
    CMemFile file;
    CArchive storing(file, CArchive::store);
    DWORD value;
    EXPECT_THROW(storing >> value, CArchiveException);

    CMemFile input(Bytes({13, 0, 0, 0, 1, 0, 0, 0}));
    CArchive loading(input, CArchive::load);
    EXPECT_THROW(loading << value, CArchiveException);
    try {
        // A value outside the range throws badIndex, and the message holds the label and the
        // value.
        loading.ReadBoundedDword(1, 12, "input count");
        ADD_FAILURE() << "13 accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        EXPECT_NE(std::string(e.what()).find("input count 13"), std::string::npos);
    }
    // The refused DWORD was still consumed, so the next read gets the 1 that follows it.
    EXPECT_EQ(loading.ReadBoundedDword(1, 12, "input count"), 1u);

    CMemFile words(Bytes({4, 0, 5, 0, 0, 0}));
    CArchive wordLoading(words, CArchive::load);
    EXPECT_EQ(wordLoading.ReadBoundedWord(1, 4, "combination size"), 4);
    EXPECT_THROW(wordLoading.ReadBoundedWord(1, 4, "combination size"), CArchiveException);
    // The third WORD is 0, below the minimum, so both ends of the range are checked.
    EXPECT_THROW(wordLoading.ReadBoundedWord(1, 4, "combination size"), CArchiveException);
}

TEST(CArchive, DeviceFailurePassesThroughStoring)
{
    // The device accepts only 10 bytes, so two ints (8 bytes) fit, and the third must throw the
    // device's CFileException unchanged.
    FailingStream device(10);
    CArchive ar(device, CArchive::store);
    ar << 1 << 2;
    EXPECT_THROW(ar << 3, CFileException);
}

TEST(CSafeSaveFile, ReplacesOnlyOnCommit)
{
    // The process id in the folder name keeps test runs from sharing files.
    const auto dir = std::filesystem::temp_directory_path() / ("q5-safe-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "doc.q5t").string();
    { std::ofstream(path) << "old"; }

    {
        CSafeSaveFile file(path);
        CArchive ar(file, CArchive::store);
        ar << std::string("new but abandoned");
    }
    {
        CFileStream in(path);
        // The buffer starts zeroed, so the three bytes read form a terminated string.
        char buffer[8] = {};
        EXPECT_EQ(in.Read(buffer, sizeof buffer), 3u);
        EXPECT_STREQ(buffer, "old");
    }
    // Destroying the file without Commit leaves the old content and removes the temporary file, so
    // the folder holds only the document.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "temporary file left behind";

    {
        CSafeSaveFile file(path);
        CArchive ar(file, CArchive::store);
        ar << static_cast<DWORD>(0x30000);
        file.Commit();
    }
    CFileStream in(path);
    CArchive ar(in, CArchive::load);
    DWORD version;
    ar >> version;
    EXPECT_EQ(version, 0x30000u);
    EXPECT_THROW(CFileStream((dir / "missing").string()), CFileException);
    std::filesystem::remove_all(dir);
}
