#include "CShiftJisText.h"

#include <QList>

#include <cerrno>
#include <iconv.h>

namespace {

// The Windows form of Shift-JIS is what the unit and the files hold; plain Shift-JIS is the
// fallback on a C library that lacks it.
iconv_t OpenConverter(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1) && std::string(from) == "CP932")
        cd = iconv_open(to, "SHIFT_JIS");
    if (cd == reinterpret_cast<iconv_t>(-1) && std::string(to) == "CP932")
        cd = iconv_open("SHIFT_JIS", from);
    return cd;
}

class Converter
{
public:
    Converter(const char* to, const char* from) : m_cd(OpenConverter(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts one piece; false when the input is invalid or incomplete.
    bool Convert(const char* in, size_t inLength, std::string& out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buffer[64];
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inLength;
        out.clear();
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof(buffer);
            const size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, sizeof(buffer) - outLeft);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

} // namespace

QString CShiftJisText::ToUnicode(const std::string& bytes)
{
    return ToUnicode(bytes.data(), bytes.size());
}

QString CShiftJisText::ToUnicode(const char* bytes, size_t length)
{
    size_t used = 0;
    while (used < length && bytes[used] != '\0')
        ++used;
    Converter converter("UTF-8", "CP932");
    QString result;
    std::string piece;
    // Character by character, so that one bad byte costs one replacement character only.
    for (size_t i = 0; i < used;) {
        const size_t width = (IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < used) ? 2 : 1;
        if (converter.valid() && converter.Convert(bytes + i, width, piece))
            result += QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
        else
            result += QChar(QChar::ReplacementCharacter);
        i += width;
    }
    return result;
}

namespace {

// Walks the text one character at a time with the character's Shift-JIS bytes ('?' for one
// that Shift-JIS cannot hold) and the end of the character in the text; stops when take
// answers false.
template <class Take>
void ForEachCharacter(const QString& text, Take take)
{
    Converter converter("CP932", "UTF-8");
    std::string piece;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype end = i + (pair ? 2 : 1);
        const QByteArray utf8 = text.mid(i, end - i).toUtf8();
        if (!converter.valid() || !converter.Convert(utf8.constData(), static_cast<size_t>(utf8.size()), piece)
            || piece.empty())
            piece = "?";
        if (!take(piece, end))
            return;
        i = end;
    }
}

} // namespace

std::string CShiftJisText::FromUnicode(const QString& text, size_t maxBytes)
{
    std::string result;
    ForEachCharacter(text, [&](const std::string& piece, qsizetype) {
        if (maxBytes != std::string::npos && result.size() + piece.size() > maxBytes)
            return false;
        result += piece;
        return true;
    });
    return result;
}

size_t CShiftJisText::ByteLength(const QString& text)
{
    return FromUnicode(text).size();
}

qsizetype CShiftJisText::FittingLength(const QString& text, size_t maxBytes)
{
    size_t bytes = 0;
    qsizetype length = 0;
    ForEachCharacter(text, [&](const std::string& piece, qsizetype end) {
        if (bytes + piece.size() > maxBytes)
            return false;
        bytes += piece.size();
        length = end;
        return true;
    });
    return length;
}
