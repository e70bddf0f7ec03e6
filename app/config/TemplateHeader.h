#pragma once
#include "WinTypes.h"

#include <QString>

#include <vector>

// The head of a unit (".q5c") or crossover (".q5x") template file, as the browsers list it.
struct TemplateHeader
{
    DWORD version = 0;
    QString keyword; // the 16-byte name field up to its first zero byte
    QString comment; // the 256-byte comment field; empty before version 0x10000
    int groupSize = 0; // crossover templates: the number of outputs of the combination
};

// What a template sets up, for the browsers' preview.
struct TemplatePreview
{
    // Unit templates: the module code of slots 1-9 as loading the template sets them.
    std::vector<int> moduleCodes;
    DWORD ioConfig = 0; // unit templates: the I/O configuration word (digital bits)
    std::vector<DWORD> heads; // crossover templates: the head word of each output
};

// Reads the preview of a template file; FALSE when its records cannot be read.
bool ReadTemplatePreview(const QString& path, bool xover, TemplatePreview* preview);

// Reads the head of a template file: FALSE when the file cannot be opened, is shorter than
// its head or is not a template of that kind (another magic).
bool ReadTemplateHeader(const QString& path, bool xover, TemplateHeader* header);
// A crossover template's head and the value words of its n head records.
bool ReadXoverTemplateHeads(const QString& path, TemplateHeader* header, std::vector<DWORD>* heads);
