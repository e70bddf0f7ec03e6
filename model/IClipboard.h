#pragma once
#include "WinTypes.h"

#include <string>
#include <vector>

struct RECT;

// Clipboard formats of the unit: one block, and one whole unit.
inline constexpr const char* kElementDataFormat = "Sylvane2k Elements";
inline constexpr const char* kUnitDataFormat = "Sylvane2k Decive";
// A band dragged from an equaliser's point bar onto its graph (inside one editor only), and
// the MIME type that carries it.
inline constexpr const char* kEQPointFormat = "Sylvane2k EQPoint";
inline constexpr const char* kEQPointMimeType = "application/x-sylvane2k-eqpoint";

// Data offered under named formats: the clipboard, or what a drop brings.
class IClipboardData
{
public:
    virtual ~IClipboardData() = default;
    virtual bool HasFormat(const std::string& format) const = 0;
    // FALSE when the format is not there.
    virtual bool GetData(const std::string& format, std::vector<BYTE>* bytes) const = 0;
};

// The system clipboard and drag source as the unit uses them. The application installs one
// (its formats become custom MIME types); without one, copying goes nowhere.
class IClipboard : public IClipboardData
{
public:
    // Replaces the clipboard's contents with the bytes under the format.
    virtual void SetData(const std::string& format, std::vector<BYTE> bytes) = 0;
    // Runs a drag with copy as the only effect, starting from dragStart.
    virtual void DragCopy(const std::string& format, std::vector<BYTE> bytes, const RECT* dragStart) = 0;
};

// The installed clipboard, or nullptr.
IClipboard* GetClipboard();
// Installs a clipboard (nullptr removes it) and returns the previous one.
IClipboard* SetClipboard(IClipboard* clipboard);
