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

// Reads the head of a template file as the browsers list it: the magic is not looked at, and
// a field the file is too short for reads as zeros. FALSE only when the file cannot be opened.
bool ReadTemplateHeader(const QString& path, bool xover, TemplateHeader* header);
// A crossover template's head and the value words of its n head records: FALSE for another
// magic, a group size outside 1-4 or a file cut short.
bool ReadXoverTemplateHeads(const QString& path, TemplateHeader* header, std::vector<DWORD>* heads);
