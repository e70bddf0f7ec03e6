/*
 * Maps the updater's string numbers to the text the user sees. A fixed table pairs each number
 * with its English text. QflashText finds the number in the table and passes the English through
 * the "Qflash" translation context, so an installed translation replaces it and the English shows
 * otherwise.
 */
#include "QflashText.h"

#include "QflashIds.h"

#include <QCoreApplication>

namespace {

struct StringEntry
{
    // One of the QflashStringId numbers; each appears once in the table.
    int id;
    const char* text;
};

// The English texts, marked for translation in the context "Qflash".
const StringEntry kStrings[] = {
    {IDS_PUSH_UPDATE, QT_TRANSLATE_NOOP("Qflash", "Push the \"Update\" button,then updating starts.")},
    {IDS_COMPLETE, QT_TRANSLATE_NOOP("Qflash", "Complete!")},
    {IDS_CONNECTING, QT_TRANSLATE_NOOP("Qflash", "Now connecting...")},
    {IDS_CHECKING, QT_TRANSLATE_NOOP("Qflash", "Now checking the program...")},
    {IDS_ERASING, QT_TRANSLATE_NOOP("Qflash", "Now erasing flash memory...")},
    {IDS_WRITING, QT_TRANSLATE_NOOP("Qflash", "Write to flash memory...")},
    {IDS_UPDATING_FIRMWARE, QT_TRANSLATE_NOOP("Qflash", "Now updating the Firmware...")},
    {IDS_BAD_REPLY, QT_TRANSLATE_NOOP("Qflash", "Bad Reply")},
    {IDS_NO_REPLY, QT_TRANSLATE_NOOP("Qflash", "No Reply")},
    {IDS_ABORTED, QT_TRANSLATE_NOOP("Qflash", "Update has been aborted.")},
    {IDS_ABORT_BUTTON, QT_TRANSLATE_NOOP("Qflash", "&Abort")},
    {IDS_UPDATE_BUTTON, QT_TRANSLATE_NOOP("Qflash", "&Update")},
    {IDS_LOADER_VERSION, QT_TRANSLATE_NOOP("Qflash", "Ver. 1.00")},
    {IDS_FIRMWARE_VERSION, QT_TRANSLATE_NOOP("Qflash", "Ver. 3.00")},
};

} // namespace

QString QflashText(int stringId)
{
    // A linear search over the table, which holds fourteen entries.
    for (const StringEntry& entry : kStrings) {
        if (entry.id == stringId)
            return QCoreApplication::translate("Qflash", entry.text);
    }
    // An unknown number gives an empty string rather than an error, so the caller shows a blank
    // line.
    return QString();
}
