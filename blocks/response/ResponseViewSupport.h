#pragma once
// What the two response views share: the display-kind menu and text, colours and the folder of
// measured files.
#include "WinTypes.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class CEQMan;
class QMenu;
class QPushButton;
class QWidget;

using COLORREF = DWORD;

QColor ColourOf(COLORREF colour);
COLORREF RefOf(const QColor& colour);
// A row's colour chosen in a non-blocking colour dialog; chosen gets the new colour.
void PickRowColour(QWidget* parent, COLORREF current, std::function<void(COLORREF)> chosen);
// Lets a push button narrow to the widest of the texts it shows (the style keeps a text button
// 80 pixels wide at least), so that a row of them fits a page as narrow as a laptop's bar.
void NarrowButtonToTexts(QPushButton* button, const QStringList& texts);

// "Amplitude (dB)" ... for one graph, "Ampl./Phase" ... for two.
QString DisplayKindText(const CEQMan* manager);
// Every text DisplayKindText gives, the three kinds and the three pairs.
QStringList DisplayKindTexts();
// The display-kind menu: the three kinds for one graph and the three pairs for two, the current
// choice marked; each choice runs command with its id (32890-32895).
QMenu* BuildDisplayKindMenu(const CEQMan* manager, QWidget* parent, std::function<void(int)> command);
// 32890-32892: graph 0 shows one kind alone; 32893-32895: the two graphs show a pair.
void ApplyDisplayCommand(CEQMan* manager, int id);

// The folder the file dialog of measured responses opens in. The application installs its
// directory settings; until then (and in tests) the folder is kept in the block profile.
std::string GetImportFolder();
void SetImportFolder(const std::string& folder);
void SetImportFolderAccess(std::function<std::string()> get, std::function<void(const std::string&)> set);
